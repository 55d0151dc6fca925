#pragma once
// The parameter list window: every stored parameter of a configuration image as a plain list
// (a label line, then its value line or lines), in the wording of the configuration file. It
// only shows; nothing in it can be edited. Its texts are French only.
#include "config/config_image.h"
#include "platform/forms/form.h"

class frmPreview : public forms::Form {
public:
    frmPreview() : forms::Form(QStringLiteral("frmPreview")) {}

    FORM_CONTROL(Toolbar, tlbPreview);  // one button "Fermer"
    FORM_CONTROL(ListBox, lstParams);   // one line per list item

    // The configuration window's list command: shows the window (not modal), empties the list
    // and lists `image` (modKRXFiling::List_Config_Record).
    void Show_Config_List(const Config_Image& image, forms::Form* owner = nullptr);

protected:
    void Form_Design() override;
    void Form_Resize() override;

private:
    // Unloads the window when the clicked button's caption is exactly "Fermer".
    void tlbPreview_ButtonClick(int button);
};

// The window's global instance (created on first use, loaded on first reference).
frmPreview& frmPreview_();
