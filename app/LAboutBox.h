#pragma once

class LWindow;

// "About Zel": the program's name and version, what it does, and its licence.
void LShowAboutBox(LWindow* parent);
