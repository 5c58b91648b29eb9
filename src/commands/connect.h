// The shell lies below the commands and dialogs and cannot name them. This hands it what it needs of them.
#pragma once

class TMB;

// Between the application object's construction and its start-up.
void connectCommands(TMB& application);
