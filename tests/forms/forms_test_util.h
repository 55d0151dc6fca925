#pragma once
// Helpers for the forms tests: a window whose controls are made by the test, and an event log.
#include "platform/forms/forms.h"

#include <QApplication>
#include <QStringList>
#include <functional>

namespace formstest {

// A window whose design is given by the test; records its own events in `log`.
class TestForm : public forms::Form {
public:
    explicit TestForm(const QString& name = "frmTest") : forms::Form(name) {}
    std::function<void(TestForm&)> design;
    std::function<void(TestForm&)> on_load;
    QStringList* log = nullptr;
    int initialize_count = 0, load_count = 0, activate_count = 0, resize_count = 0;

protected:
    void note(const QString& s) {
        if (log) log->append(Name() + "." + s);
    }
    void Form_Design() override {
        if (design) design(*this);
    }
    void Form_Initialize() override {
        ++initialize_count;
        note("Initialize");
    }
    void Form_Load() override {
        ++load_count;
        note("Load");
        if (on_load) on_load(*this);
    }
    void Form_Activate() override {
        ++activate_count;
        note("Activate");
    }
    void Form_Resize() override {
        ++resize_count;
        note("Resize");
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override {
        note(QString("QueryUnload(%1)").arg(UnloadMode));
        Cancel = cancel_query_unload;
    }
    void Form_Unload(int&) override { note("Unload"); }

public:
    int cancel_query_unload = 0;
};

// Runs pending events, deferred deletions included.
inline void pump() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
}

}  // namespace formstest
