#pragma once
// What a transfer with the module hands back when it ends: what was read (and whether it was
// read whole, in step), each set command's outcome (taken, refused, uncertain, unanswered), the
// blocks of a whole upload, the refusals, the vehicle number taken, and where it stopped. The
// windows read this one record instead of the transfer's own state. The record is nodiscard: a
// write the module refused or never confirmed is told, never dropped.
#include "link/command_catalogue.h"
#include "link/step_keeper.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct Message_Info;

struct [[nodiscard]] Transfer_Result {
    enum class End : uint8_t {
        Whole,        // every command answered, confirmed in step, none refused
        Failed,       // ended, but not whole: a refusal, a read set aside, an error
        Cut_Off,      // the module stopped answering: stopped there
        Out_Of_Step,  // the module answered, but its replies stayed out of step: stopped there
        Disconnected, // the user closed the link (Déconnecter): stopped at its next frame, the
                      // module answering every frame it was sent
    };
    End end = End::Whole;
    bool Stopped() const { return end == End::Cut_Off || end == End::Out_Of_Step || end == End::Disconnected; }
    bool Whole() const { return end == End::Whole; }
    // Failures: commands without a reply (or with noise for a reply), refusals, reads set aside,
    // blocks that ended on an error.
    int failures = 0;
    // A download read whole and confirmed in step: what it read is the module's.
    bool read_whole = false;
    // Only a part of a larger transfer, as far as it went: the larger transfer's record tells
    // whether it was confirmed, and how it ended.
    bool part = false;

    // Where it stopped (Cut_Off, Out_Of_Step, Disconnected), of the whole image's blocks ("ID" for
    // a relay's block, "AUX" for an output's), and the part as its progress caption named it
    // ("ID3").
    std::optional<command_catalogue::Block> stopped_block;
    QString stopped_part;
    // The part of the first failure (a read set aside names its block by it).
    QString first_failure_part;

    // The set commands, in the order sent, each with its outcome.
    std::vector<Step_Keeper::Set> sets;
    // Of the set commands sent in the part named `part` ("GEN", "ID3", "AUX" with its outputs'
    // sub-blocks): those taken, refused, whose outcome is uncertain, left unanswered, and all
    // those sent.
    int Taken_In_Part(const QString& part) const;
    int Refused_In_Part(const QString& part) const;
    int Uncertain_In_Part(const QString& part) const;
    int Unanswered_In_Part(const QString& part) const;
    int Sent_In_Part(const QString& part) const;

    // The blocks of a whole-image upload in the order they are sent (calibration, hardware, the
    // idle blocks, start, auxiliary, multiplex, general, RF). Received: every one of its commands
    // taken; a block cut off half way, or never sent, is not received (the module may hold part
    // of it). Uncertain: the commands whose outcome was never confirmed; Sent: those that went out.
    struct Block_Outcome {
        command_catalogue::Block Block;
        bool Received = false;
        int Uncertain = 0;
        int Sent = 0;
        bool operator==(const Block_Outcome& o) const { return Block == o.Block && Received == o.Received; }
    };
    std::vector<Block_Outcome> blocks;

    // The refusals the module made, known in step (an uncertain outcome is none), each as sent
    // ("TSE1-300") with the part it was sent in.
    struct Refusal {
        QString block;    // the part's progress name ("ID2")
        QString command;  // as sent
    };
    std::vector<Refusal> refused;
    QStringList Refused_Commands() const;
    // The refused parameters in words, in the order sent, each once: where the user sets it and
    // the field's caption ("Ralenti (relais 2), temps-ralenti"); a command outside the
    // catalogue, its block's words and the command.
    QStringList Refused_Parameters(int language) const;
    // Message Refused_Message with the refused parameters one a line, the first Refused_Named
    // of them and then how many more.
    Message_Info Refused_Message_Info(int language) const;
    static constexpr int Refused_Message = 140;
    static constexpr int Refused_Named = 8;
    // A refused command in words (French or English).
    static QString Refusal_In_Words(const QString& block, const QString& command, bool french);

    // A value sent by itself (a calibration factor, the installation date's bytes): whether the
    // module took every set command sent, and whether it refused some with every outcome known
    // in step (none uncertain or unanswered: it keeps its own value for those it refused).
    bool All_Taken() const;
    bool Refused_In_Step() const;
    // Message Value_Refused_Message or Value_Not_Confirmed_Message: "%1" the value in words (the
    // parameters of the set commands not taken, named as message 140 names them) with `sent`,
    // "%2" `kept`, what the window keeps: the module's value read back in step (151), else the
    // one before (152).
    Message_Info Value_Message_Info(int number, int language, const QString& sent, const QString& kept) const;
    static constexpr int Value_Refused_Message = 151;
    static constexpr int Value_Not_Confirmed_Message = 152;

    // The vehicle number the module took: the number a general block's upload sent, once the
    // module is known to have taken it (it goes last of all).
    std::optional<QString> vehicle_number_taken;

    // A read or write that stayed out of step while the module answered: what it could not do
    // is told by message Out_Of_Step_Message ("%1" the words of `what`), never as a lost cable.
    enum class Not_Done : uint8_t {
        Version,        // the connection's version read: the module is not connected
        Install_Date,   // the installation date was not read
        Radio_Address,  // the radio's address (the RF block) was not read
        Limit,          // the limit the connection writes ("VLIR11000") is not confirmed
        Firmware,       // whether the module takes the firmware ("WFUP?"), or the loader's marker
                        // ("CHPR"), could not be read or written in step: nothing is sent
    };
    static constexpr int Out_Of_Step_Message = 149;
    static Message_Info Out_Of_Step_Message_Info(Not_Done what, int language);
    // The message for a read of this record that was not taken: Out_Of_Step_Message when the
    // module answered out of step, else `silent_message` (the caller's, for a module that did
    // not answer); shown, its answer returned.
    int Show_Not_Read(Not_Done what, int silent_message) const;
};
