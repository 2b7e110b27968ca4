// TApplicationEvents: components that take part in the application's events.
#include "platform/ui/Forms.h"

TApplicationEvents::TApplicationEvents(TComponent* owner) : TComponent(owner) {}

TApplicationEvents::~TApplicationEvents() = default;

void TApplicationEvents::DeclareProperties(TPropertyList& list) {
    TPublisher<TApplicationEvents>(list)
        .Event("OnMessage", &TApplicationEvents::OnMessage, "TMessageEvent")
        .Event("OnIdle", &TApplicationEvents::OnIdle, "TIdleEvent")
        .Event("OnException", &TApplicationEvents::OnException, "TExceptionEvent")
        .Property("OnActivate", &TApplicationEvents::OnActivate)
        .Property("OnDeactivate", &TApplicationEvents::OnDeactivate);
}

// Registration waits until construction has finished. RegisterEvents adds the pointer only if it
// is not already listed.
void TApplicationEvents::AfterConstruction() {
    inherited::AfterConstruction();
    Application->RegisterEvents(this);
}

// A dispatch loop that is already running looks up FEvents before each call, so it skips this
// instance once it is removed.
void TApplicationEvents::BeforeDestruction() {
    inherited::BeforeDestruction();
    Application->UnregisterEvents(this);
}

// The running dispatch loop checks this flag before each remaining instance and clears it when it
// ends. The flag therefore only affects the current dispatch.
void TApplicationEvents::CancelDispatch() { Application->FDispatchCancelled = true; }
