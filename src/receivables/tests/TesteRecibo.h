#pragma once
#include "TesteReceber.h"

#include <QDir>

// The receivables tests with the store's configuration row (company, document, address, city)
// and the current folder in the test's program folder (where Logo_Cupom.JPG is looked for).
class TesteRecibo : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        insere(u("Configuracao"), {{"cdConfiguracao", 1}, {"nmEmpresa", u("LOJA MODELO LTDA")},
                                   {"dsCGC", u("12345678000190")}, {"dsInscricao", u("2701")},
                                   {"dsEndereco", u("RUA DAS FLORES, 10")}, {"dsCidade", u("ARACAJU")},
                                   {"dsUf", u("SE")}, {"campo_19", u("LOJAX")}});
        m_pastaAnterior = QDir::currentPath();
        QDir().mkpath(pasta());
        QDir::setCurrent(pasta());
    }
    void TearDown() override
    {
        QDir::setCurrent(m_pastaAnterior);
        TesteReceber::TearDown();
    }
    QString m_pastaAnterior;
};
