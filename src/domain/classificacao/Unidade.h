#pragma once
#include <QString>

// A unit of measure, keyed by its short text. fracionado is the stored flag as it stands: true
// for a unit sold in whole quantities only ("Inteiro"), false where fractions are allowed.
class TUnidade {
public:
    const QString& unidade() const { return m_unidade; }
    void setunidade(const QString& v) { m_unidade = v; }
    const QString& dsDescricaoUnidade() const { return m_dsDescricaoUnidade; }
    void setdsDescricaoUnidade(const QString& v) { m_dsDescricaoUnidade = v; }
    bool fracionado() const { return m_fracionado; }
    void setfracionado(bool v) { m_fracionado = v; }
    int numero() const { return m_numero; }
    void setnumero(int v) { m_numero = v; }

private:
    QString m_unidade;
    QString m_dsDescricaoUnidade;
    bool m_fracionado = false;
    int m_numero = 0;
};
