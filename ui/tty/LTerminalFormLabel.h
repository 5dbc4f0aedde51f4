#pragma once

#include <string>

class LWindow;
struct LControl;

// The label a terminal form shows for control, one of owner's controls, found from the layout
// as a person reads the dialog: the nearest static text on its left in the same row, else the
// nearest static text just above it with no other control between them; a check box or radio
// button is labelled by its own title; else the title of the group box around it, else its
// help tag. Line breaks become spaces and a trailing colon goes. Empty when nothing fits.
std::string LTerminalFormLabel(const LWindow& owner, const LControl& control);

// The label of owner's radio group, asked at its first button: the group box around it, else a
// static text on its left or above it.
std::string LTerminalFormGroupLabel(const LWindow& owner, const LControl& firstRadio);

// The innermost group box (titled or not) around control, or null.
const LControl* LTerminalFormGroupBox(const LWindow& owner, const LControl& control);
