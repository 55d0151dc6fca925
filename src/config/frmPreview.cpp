/*
 * Lists a parameter image in a modeless window, with the list filling the space under a toolbar.
 */
#include "config/frmPreview.h"

#include "config/modKRXFiling.h"

#include <algorithm>

frmPreview& frmPreview_() { return forms::instance<frmPreview>(); }

void frmPreview::Form_Design() {
    setCaption(QString::fromUtf8("Aperçu des paramètres"));
    // Sized here, placed when shown: centred on the configuration window that opens it.
    setWidth(7200);
    setHeight(7800);
    tlbPreview.create();
    tlbPreview->AddButton(QStringLiteral("Fermer"), QString(), QStringLiteral("Fermer cette page"));
    tlbPreview->ButtonClick = [this](int button) { tlbPreview_ButtonClick(button); };
    lstParams.create();
}

void frmPreview::Form_Resize() {
    if (WindowState() == forms::vbMinimized) return;
    const double top = tlbPreview->Height();
    // A toolbar 400 high in a client area of 300 gives height 0, not -100.
    lstParams->Move(0, top, ScaleWidth(), std::max(0.0, ScaleHeight() - top));
}

void frmPreview::Show_Config_List(const Config_Image& image, forms::Form* owner) {
    Show(forms::vbModeless, owner);
    // Emptied first, so a repeated call replaces the earlier listing.
    lstParams->Clear();
    modKRXFiling::List_Config_Record(*lstParams, image);
}

void frmPreview::tlbPreview_ButtonClick(int button) {
    // The button is recognised by its caption, so this text must match the one in Form_Design.
    if (tlbPreview->Buttons(button).Caption() == QLatin1String("Fermer")) Unload();
}
