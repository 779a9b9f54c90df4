#pragma once
// The process-wide MDI coordination of the form providers: who serves the
// MDI form, which document was activated last, and the parent's repaint.

class TSkinProvider;

// The provider of the MDI form; cleared when that provider goes.
extern TSkinProvider* MDIParentProvider;
// The provider of the document activated (or restored) last; cleared when it goes.
extern TSkinProvider* ActiveMDIChildProvider;
// A document was made while the active one was maximized: until a form
// paints its client, frames are not painted and a document's restore is ignored.
extern bool MDIChildMaximized;

// Repaints the MDI form's frame and client window; `updateNow` paints at once.
void RefreshMDIParent(bool updateNow);
// The provider goes: the references to it go with it.
void ForgetMDIProvider(const TSkinProvider* provider);
