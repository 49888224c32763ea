// Public sample returns of Banco do Nordeste (CNAB 400), Sicredi and Sicoob (CNAB 240), kept in
// dados/ as published with the test suites of other slip libraries (kivanio/brcobranca,
// eduardokum/laravel-boleto, openboleto/OpenCnabPHP): every title, amount and occurrence as the
// bank wrote it. Sicoob's brcobranca file has its file header shifted and its lines trimmed.
#include "slips/motor/RetornoCnab.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zv::boletos;

namespace {

// The component of the bank as the engine sets it up for a return.
TComponenteBoleto leitor(const char* banco, TTipoCobranca tipo, TLayoutRemessa layout)
{
    TComponenteBoleto c;
    c.banco.setnumeroBanco(QString::fromLatin1(banco));
    c.tipoCobranca = tipo;
    c.layoutRemessa = layout;
    return c;
}

QByteArray amostra(const char* nome)
{
    QFile f(QStringLiteral(ZV_DADOS_TESTE "/") + QString::fromLatin1(nome));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// number | document | occurrence | due | occurrence date | value | fee | interest | paid | credit
QString linha(const TRegistroRetorno& r)
{
    return QStringList{r.nossoNumero,
                       r.numeroDocumento,
                       r.ocorrencia,
                       r.dtVencimento.toString(QStringLiteral("dd/MM/yyyy")),
                       r.dtOcorrencia.toString(QStringLiteral("dd/MM/yyyy")),
                       r.valorDocumento.formata(2),
                       r.valorDespesaCobranca.formata(2),
                       r.valorJuros.formata(2),
                       r.valorRecebido.formata(2),
                       r.dtCredito.toString(QStringLiteral("dd/MM/yyyy"))}
        .join(QLatin1Char('|'));
}

struct CasoAmostra {
    const char* arquivo;
    const char* banco;
    TTipoCobranca tipo;
    TLayoutRemessa layout;
    QStringList registros;
    QList<bool> pagos;
};

TEST(RetornoAmostras, TitulosValoresEOcorrenciasDasAmostrasPublicas)
{
    const TLayoutRemessa c400 = TLayoutRemessa::c400;
    const TLayoutRemessa c240 = TLayoutRemessa::c240;
    const CasoAmostra casos[] = {
        // The credit date of this settlement is not where a day could be (error marks at 296-301).
        {"retorno-004-brcobranca.ret", "004", TTipoCobranca::cobBancoDoNordeste, c400,
         {"0000011||06-Liquidação Normal|19/11/2014|19/11/2014|175,00|2,60|0,00|175,00|"},
         {true}},
        {"retorno-004-laravel.ret", "004", TTipoCobranca::cobBancoDoNordeste, c400,
         {"0990871|12530/01|02-Entrada Confirmada|28/03/2017|07/03/2017|442,81|2,46|0,00|0,00|",
          "0990870|12526/01|02-Entrada Confirmada|05/04/2017|07/03/2017|1.696,56|2,46|0,00|0,00|",
          "0990872|12540/01|02-Entrada Confirmada|28/03/2017|07/03/2017|399,11|2,46|0,00|0,00|",
          "0990798|12285/01|06-Liquidação Normal|07/03/2017|07/03/2017|2.345,25|0,00|0,00|2.345,25|08/03/2017",
          "0990802|12292/01|06-Liquidação Normal|07/03/2017|07/03/2017|1.234,03|0,00|0,00|1.234,03|08/03/2017",
          "0990800|12283/01|06-Liquidação Normal|07/03/2017|07/03/2017|2.370,59|0,00|0,00|2.370,59|08/03/2017",
          "0990799|12284/01|06-Liquidação Normal|07/03/2017|07/03/2017|1.423,14|0,00|0,00|1.423,14|08/03/2017",
          "0990796|12287/01|06-Liquidação Normal|07/03/2017|07/03/2017|3.951,64|0,00|0,00|3.951,64|08/03/2017",
          "0990801|12293/01|06-Liquidação Normal|07/03/2017|07/03/2017|506,87|0,00|0,00|506,87|08/03/2017",
          "0990797|12286/01|06-Liquidação Normal|07/03/2017|07/03/2017|4.723,64|0,00|0,00|4.723,64|08/03/2017"},
         {false, false, false, true, true, true, true, true, true, true}},
        // One title: its entry (DDA payer) and the tariff debited for it.
        {"retorno-748-brcobranca.ret", "748", TTipoCobranca::cobSicred, c240,
         {"17200059|0000000000|02-Entrada Confirmada|13/04/2017|06/04/2017|9,95|0,00|0,00|0,00|",
          "17200059|0000000000|28-Débito de Tarifas/Custas|13/04/2017|06/04/2017|9,95|3,80|0,00|0,00|06/04/2017"},
         {false, false}},
        {"retorno-756-brcobranca.ret", "756", TTipoCobranca::cobBancoob, c240,
         {"0000008|000000000000001|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015",
          "0000011|000000000000012|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015",
          "0000012|000000000000013|06-Liquidação|13/08/2015|10/08/2015|2,00|1,70|0,00|2,00|10/08/2015"},
         {true, true, true}},
        {"retorno-756-opencnab.ret", "756", TTipoCobranca::cobBancoob, c240,
         {"0000501|50|11-Títulos em Carteira (Em Ser)|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00|",
          "0000050|50|06-Liquidação|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00|",
          "0000050|50|03-Entrada Rejeitada|10/12/2018|11/12/2018|6,00|0,00|0,00|0,00|",
          "0000050|50|03-Entrada Rejeitada|12/12/2018|11/12/2018|4,00|0,00|0,00|0,00|",
          "0000050|50|03-Entrada Rejeitada|12/12/2018|11/12/2018|4,00|0,00|0,00|0,00|"},
         {false, true, false, false, false}},
    };
    for (const CasoAmostra& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        const QList<TRegistroRetorno> r = leRetorno(leitor(caso.banco, caso.tipo, caso.layout), amostra(caso.arquivo));
        QStringList lidos;
        QList<bool> pagos;
        for (const TRegistroRetorno& x : r) {
            lidos << linha(x);
            pagos << x.pago();
        }
        EXPECT_EQ(lidos, caso.registros);
        EXPECT_EQ(pagos, caso.pagos);
    }
}

} // namespace
