#pragma once

class QKeyEvent;
class QWidget;

// Enter and the keypad's Enter click a focused push button, as Space does, in the window as in a
// dialog. True when the key clicked one and is used up.
bool clickFocusedButtonOnEnter(QWidget *focused, const QKeyEvent &key);
