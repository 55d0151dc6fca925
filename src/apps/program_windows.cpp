/*
 * Tears down the program's windows at exit, while the application object still exists. Pending
 * deletions are carried out first, then the window instances go one by one, and the deletions this
 * leaves behind are carried out in turn.
 */
#include "apps/program_windows.h"

#include "config/frmPreview.h"
#include "config_window/frmConfig.h"
#include "idle_data/frmChart.h"
#include "idle_data/frmData.h"
#include "idle_data/frmVehAdmin.h"
#include "link/frmCommInterface.h"
#include "link/frmFWLoad.h"
#include "link/frmInput.h"
#include "link/frmInterface.h"
#include "platform/lifetime.h"
#include "rf/display/frmAddressProg.h"
#include "rf/display/frmInputBox.h"
#include "rf/display/frmRFShow.h"
#include "server/frmFTP.h"
#include "server/frmFTPFiles.h"
#include "server/frmPassword.h"
#include "server/frmWEBLogin.h"
#include "shell/frmInfo2.h"
#include "shell/frmStatus.h"

#include <QCoreApplication>
#include <QEvent>

namespace program_windows {

void Release_All() {
    // Objects given to deleteLater normally wait for the event loop; the null receiver delivers
    // the deletions of all of them now, and no other kind of event.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    lifetime::flush();  // what the exit released while a step of it was still running
    forms::release_instance<frmInfo2>();
    forms::release_instance<frmStatus>();
    forms::release_instance<frmPreview>();
    forms::release_instance<frmInterface>();
    forms::release_instance<frmCommInterface>();
    forms::release_instance<frmInput>();
    forms::release_instance<frmFWLoad>();
    forms::release_instance<frmPassword>();
    forms::release_instance<frmWEBLogin>();
    forms::release_instance<frmFTPFiles>();
    forms::release_instance<frmFTP>();
    forms::release_instance<frmAddressProg>();
    forms::release_instance<frmInputBox>();
    forms::release_instance<frmChart>();
    forms::release_instance<frmVehAdmin>();
    forms::release_instance<frmData>();
    forms::release_instance<frmRFShow>();
    // Comes after the windows it may own, such as the preview it opens.
    forms::release_instance<frmConfig>();
    lifetime::flush();
    // Runs after the flush so that deletions queued by it or by the releases are done before
    // returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace program_windows
