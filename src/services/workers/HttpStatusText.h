#pragma once
// The display text of an HTTP status for the operator: the class of the code
// and the code, "%1 (%2)"; empty for a code without a text. Translated in the
// context "TsHelper", which forwards to it.

#include <QString>

QString getHttpStatusText(int status);
