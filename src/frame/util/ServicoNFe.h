#pragma once
#include <QString>

// NF-e authorising service for an IBGE state code ("35" gives "SP", "42" gives "SVRS"); empty for
// any other text.
QString RetornaWS(const QString& uf);
