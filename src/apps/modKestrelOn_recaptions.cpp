/*
 * Connects the recaption functions of five subsystems to the text layer, each under its own name,
 * so that a language change reaches their windows.
 */
#include "apps/modKestrelOn_recaptions.h"

#include "config_window/frmConfig_captions.h"
#include "idle_data/idle_data_captions.h"
#include "link/link_captions.h"
#include "rf/display/rf_captions.h"
#include "server/server_captions.h"
#include "texts/text_change.h"

void Subscribe_Recaptions() {
    // The order of these calls sets the recaption order, so a new subscription belongs at its
    // windows' turn.
    texts::Subscribe_Recaption(QStringLiteral("config_window"), config_window_captions::Recaption);
    texts::Subscribe_Recaption(QStringLiteral("idle_data"), idle_data_captions::Recaption);
    texts::Subscribe_Recaption(QStringLiteral("link"), link_captions::Recaption);
    texts::Subscribe_Recaption(QStringLiteral("server"), server_captions::Recaption);
    texts::Subscribe_Recaption(QStringLiteral("rf"), rf_captions::Recaption);
}
