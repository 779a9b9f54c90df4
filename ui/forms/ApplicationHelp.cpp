/*
 * Forwards help requests, answering false without a handler, and counts nested modal windows so
 * that only the outermost raises events.
 */
#include "ui/forms/Application.h"

bool TApplication::HelpContext(int context) { return OnHelp && OnHelp(context); }

void TApplication::ModalStarted() {
    if (modalLevel_++ == 0 && OnModalBegin) OnModalBegin(this);
}

void TApplication::ModalFinished() {
    if (modalLevel_ == 0) return;
    if (--modalLevel_ == 0 && OnModalEnd) OnModalEnd(this);
}
