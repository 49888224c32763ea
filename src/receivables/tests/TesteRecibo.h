#pragma once
#include "TesteReceber.h"
#include "NomeadosTeste.h"
#include "frame/session/Configuracao.h"

#include <QDir>

// The receivables tests with the store's configuration row (company, document, address, city)
// and the current folder in the test's program folder (where Logo_Cupom.JPG is looked for).
class TesteRecibo : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        zv::configuracao::gravaColunas(db(), {{u("nmEmpresa"), u("LOJA MODELO LTDA")}, {u("dsCGC"), u("12345678000190")},
                                              {u("dsInscricao"), u("2701")}, {u("dsEndereco"), u("RUA DAS FLORES, 10")},
                                              {u("dsCidade"), u("ARACAJU")}, {u("dsUf"), u("SE")},
                                              {u("campo_19"), u("LOJAX")}});
        m_pastaAnterior = QDir::currentPath();
        QDir().mkpath(pasta());
        QDir::setCurrent(pasta());
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        QDir::setCurrent(m_pastaAnterior);
        TesteReceber::TearDown();
    }
    QString m_pastaAnterior;
};
