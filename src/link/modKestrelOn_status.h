#pragma once
// The live status poll (the live readings): one "DISP?" channel at a time, cycling through the
// seventeen channels, each reply decoded (status_decode) and shown in the window's labels, lamps
// and status bar. The readings are a machine stepped by the line: a step sends one frame and
// returns, its answer (or its time-out) comes as an event, and at that exchange's end the line
// steps its owner (link/line_owner.h); nothing in them waits, and they never poll for the line.
// They send only while the line is theirs: while a command the user runs has it they are not
// stepped (its end gives the line back); handed to another user (or to nobody) they end, at
// once or at the end of their exchange in flight.
//
// The channels are asked back to back, in runs of a whole cycle. A run's replies are shown only
// once the line is quiet after its last reply with no sign of the link out of step since its
// first question (link/step_keeper.h): otherwise any of them may be another channel's. A run set
// aside shows nothing and brings the link back in step (the board test); the readings go on.
// Empty replies and failed sends count: 17 in a row (a whole cycle without a reply) end them
// with message 21, as does a board test left unanswered with no line at all. A short burst of
// noise does not end them: a module the board test finds back in step is in step. A module that
// stays out of step (its board test answered by other frames' replies, or runs set aside for the
// keeper's span of readings) ends them with message 148. A run left part way when the line goes
// to another user is shown once confirmed. Each reset of counter 6 the module asks for goes
// through the step-keeper. Error 8021 (the serial device failed) shows message 124 and closes
// the port.
#include "link/module_status_view_port.h"
#include "link/status_decode.h"

#include <QString>
#include <functional>

namespace forms {
class Label;
class Shape;
}  // namespace forms

namespace modKestrelOn {

// How the readings ended.
enum class Poll_End {
    Ended,                // the link dropped, the line was handed back, or the module was lost
    Relayed_Module_Lost,  // RF edition: a vehicle reached over the radio stopped answering; the
                          // port stays open and message 21 is not shown: the caller, which
                          // linked the vehicle, checks the module on the line and says which
};

// Starts the readings (or lets the running ones go on) and returns at once; `ended`, when
// given, hears how they ended. Without a link nothing starts and `ended` hears so at once.
void Start_Live_Readings(std::function<void(Poll_End)> ended = {});
// Ends the readings now (a frame awaiting its answer is dropped with them); `ended` hears it.
void Stop_Live_Readings();
// The line was handed to another user: the readings end now, or, with an answer of theirs still
// owed, once it has come (or its time-out passed): the hand-over takes effect at the end of the
// exchange in flight.
void Line_Handed_On();
bool Live_Readings_Running();

// Decodes one reply and shows it in the configuration window. Returns 0, or 50 when channel 13
// reports that the autonomous mode was refused. Undecodable replies (and any reply while not
// connected or closing) add "<channel> : DAT. ERR : <reply>" to the interface log.
int Show_Status_Channel(int channel, const QString& reply);

// The temperature in degrees C shown in the label ("###0.0"), in degrees F with the US units.
void Show_Temperature(forms::Label& label, float celsius);

// Lamps: status 1 green, 2 yellow, else grey; error 1 red, else grey.
void Set_Status_Lamp(forms::Shape& shape, int value);
void Set_Error_Lamp(forms::Shape& shape, int value);
long Status_Lamp_Color(int value);
long Error_Lamp_Color(int value);

// The poll's record (channel counter, empty-reply count, channel 13 flags).
Module_Status_Record& Module_Status();

// The state panel's and the system error label's texts that the poll last showed, in the
// current language (unset where it showed none): a language change shows them again.
Module_Status_View Shown_Status_Texts();

// The decoding inputs of the moment: unit system, priority mode and Start_Block.CBA2 of
// Current_Config.
status_decode::Inputs Current_Status_Inputs();

// Texts of the state panel and of the system error label in the current language (the module
// state names, Charging_Mode_Info and the error frame texts of clsLanguageProcess).
QString State_Panel_Text(status_decode::State_Text state, int charging_mode);
QString Sys_Error_Text(status_decode::Error_Text error);

}  // namespace modKestrelOn
