// The program's title ("Limnex Vk Manager"): the title of message boxes without a type
// of their own and the product line of the About box. It is kept here rather than as
// the application's display name, which the window system would append to every
// window's caption ("… — Limnex Vk Manager") and so cut the boxes' short titles.
#pragma once

#include <QString>

void VLSetProgramTitle(const QString& title);
// The title set, else the application's name.
QString VLProgramTitle();
