// One stack of modal windows for the whole program.
//
// The program's forms run their own waits: the statement and deposit form, the claim window,
// the File Edit Screen, the fee box, the new-client form and the others each stay up while the
// logic behind them asks its questions. A question raised from inside one of them (the dialog
// box, a message or input box, a picker or a viewer) must take the user's keys and clicks and
// lie on top of it, while the form under it takes nothing until the question is answered.
// Qt gives that when every such window is application-modal and is shown after the one it
// stands over: the window system's input reaches the newest modal window only. So every
// window that waits for the user is brought up through ShowOnTop.
#pragma once

class QWidget;

namespace frame {

// Shows `window` as the newest window of the modal stack: application-modal, above the
// windows already up, and active. A window that is already
// shown is raised and activated again. `maximised` shows it maximised.
void ShowOnTop(QWidget* window, bool maximised = false);

// Gives the keyboard back to the window that is now on top, once a question window is gone:
// the newest modal window, or else the program's main window. Without a window manager
// nobody else does it, and the keys would go nowhere.
void ReturnFocusToTop();

// The newest window of the stack that is on screen, or nullptr: the window a question raised
// now stands over.
QWidget* TopModalWindow();

}  // namespace frame
