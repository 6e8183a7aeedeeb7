#pragma once
// Keeps X errors of the layer's own requests from ending the host. Xlib's default error
// handler prints the error and exits the process, and the handler is process-wide. While a
// trap lives, errors on the trapped connection are counted and dropped; errors on any other
// connection (the host's own) go on to the handler that was installed before.
//
// Xlib reports an error from inside the call that reads it off the connection, and only this
// layer reads from its own connection, so every entry into Xlib on it runs inside a trap:
// then a request that fails late (drawing into a window whose parent the host has just
// destroyed) is dropped wherever its error arrives. Traps nest.
//
// Threading: UI thread only.

using Display = struct _XDisplay;

namespace VSTGUI::X11 {

class ErrorTrap
{
public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;

    // Sends every request so far and waits until the server has answered them all, so that
    // their errors arrive inside this trap.
    void sync();
    // Errors of the trapped connection since this trap started.
    unsigned long errorCount() const;

    // Errors dropped by every trap so far (for tests).
    static unsigned long droppedErrorCount();

private:
    Display* display;
    unsigned long errorsAtStart;
};

} // namespace VSTGUI::X11
