#pragma once
// What the options, about and paytable windows share: a top-level window without parent (a child of the
// disabled main window would be disabled too), modal so that the main window takes no input while it is
// open, closed once whether by its close box or from code.
#include <QWidget>

namespace zrn {

class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    SecondaryWindow();
    // The close request of every close: the close box and the closes from code.
    virtual void Form_QueryUnload() = 0;
    // Closes from code: runs the close request, then the window goes.
    void unload();
    bool unloaded() const { return closed; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    bool closed = false;
};

// Places the window in the middle of the reference window, when the reference is neither minimised nor
// maximised.
void centreOver(QWidget& window, const QWidget& reference);

// The glossy gold look of the secondary windows' command buttons, as a style sheet rule.
QString goldButtonStyle();

// Adds the serif and the plain sans fonts of the secondary windows; safe to call again.
void registerWindowFonts();

} // namespace zrn
