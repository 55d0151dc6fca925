#pragma once
// What the step-keeper needs of the link, and nothing more: the count of signs that frames and
// lines may be out of step, a quiet line, the board test that brings the link back in step, and
// exchanges of one frame each. The transport implements it for the keeper alone
// (clsCommunicationProcess, privately); the keeper's own tests give it a scripted link.
#include <QString>
#include <cstdint>

class Step_Link {
public:
    virtual ~Step_Link() = default;

    // Signs counted since the link was made: a line dropped as answering no frame awaiting one,
    // a line taken although it could be an earlier frame's late reply, noise, a fragment that
    // never ended.
    virtual uint64_t Signs() const = 0;

    // Waits for a quiet line after the last frame: every late reply still due has come or its
    // time has passed, and the last frame's time-out has passed with no line more. No frame goes
    // out. False when the link refused the wait (closing, held).
    virtual bool Await_Quiet_Line() = 0;

    // The board test, whose reply no other frame gets, after a quiet line; three tries.
    enum class Board_Test : uint8_t {
        In_Step,               // it got its own reply
        Answered_Out_Of_Step,  // it got only other frames' replies: the module answers
        Heard,                 // lines came while it waited, none of them a reply
        Silent,                // nothing at all came
        Refused,               // the link refused the frames (closing, held, failed)
    };
    virtual Board_Test Bring_In_Step() = 0;

    // One frame and its reply (the transport's own wait). `answered` false when no reply came in
    // time or the frame was refused; the reply as received, not trimmed.
    struct Answer {
        QString reply;
        bool answered = false;
    };
    // A set command, the wake-up or the board test: its reply awaited once.
    virtual Answer Exchange_Frame(const QString& frame) = 0;
    // A query, its reply trimmed.
    virtual Answer Query_Frame(const QString& frame) = 0;
    // A query sent back to back with the frames before it: no wait for an earlier frame's late
    // reply that could be taken for its own (the run's confirmation sees such a sign).
    virtual Answer Ask_Frame(const QString& frame) = 0;
    // Whether a line of the wrong shape came while the last frame awaited its reply: a frame left
    // unanswered so was answered, unreadably.
    virtual bool Last_Frame_Heard() const = 0;
    // Whether the link refuses frames now: the program closes, or the last send failed.
    virtual bool Link_Refused() const = 0;
    // Whether frames go to a vehicle over the radio relay.
    virtual bool Relayed() const = 0;
    // The last frame, left unanswered, is asked again by its caller: its late reply, should it
    // still come in the order of the frames, answers a question asked again and is no sign.
    virtual void Asked_Again() = 0;

    // A pause the module prescribes (after the wake-up).
    virtual void Pause(int ms) = 0;
    // The program clock, in milliseconds.
    virtual int64_t Now() const = 0;
    // One line into the trace file.
    virtual void Trace_Line(const QString& text) = 0;
};
