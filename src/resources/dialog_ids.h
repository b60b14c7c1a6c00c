// Control ids of the dialog templates, shared by the resource script and the
// dialog procedures (plain defines: windres reads this file too).
#pragma once

// "ADIALOG": the ringing alarm and the voice pack information.
#define IDC_DIALOG_TEXT 1002
#define IDC_DIALOG_OK 1007
#define IDC_DIALOG_ICON 1009

// "ASETUP": one alarm's setup.
#define IDC_SETUP_ENABLED 1001
#define IDC_SETUP_TIME_LABEL 1002
#define IDC_SETUP_TIME 1003
#define IDC_SETUP_TIME_HINT 1004
#define IDC_SETUP_MESSAGE_LABEL 1005
#define IDC_SETUP_MESSAGE 1006
#define IDC_SETUP_OK 1007
#define IDC_SETUP_CLOSE 1008
