#include "TesteBoletos.h"
#include "domain/boleto/NEGBanco.h"
#include "platform/core/Erro.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/impressos2/EmissaoImpressos2.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace zv::boletos;

class EmissaoImpressos2Teste : public TesteBoletos {
protected:
    void SetUp() override
    {
        TesteBoletos::SetUp();
        tresParcelas();
        // A second Bradesco account: its counter must never move with the first one's slips.
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, Carteira, ContaCorrente, AgenciaCedente, Especie, cdAgencia, "
                           "cdMoeda, NossoNumero, sequencialRemessa, tpBoleto, vlJuros, vlMulta, semRegistro) VALUES (237, "
                           "'BRADESCO 2', '09', '54321', '1234/54321', 'DM', '1234', '9', 500, 0, '', 0, 0, 0)"));
        sql(QStringLiteral("UPDATE Banco SET dsLayoutRemessa = 'CNAB400' WHERE cdBanco = 237"));
    }

    PedidoImpressos2 pedido()
    {
        PedidoImpressos2 p;
        p.conta = TNEGBanco::getBanco(db(), QStringLiteral("237"), QStringLiteral("12345"));
        p.sacado = {10, QStringLiteral("MARIA DA SILVA"), QStringLiteral("123.456.789-09"), QStringLiteral("RUA DAS FLORES,15"),
                    QStringLiteral("CENTRO"), QStringLiteral("ARACAJU"), QStringLiteral("SE"), QStringLiteral("49000-000")};
        p.parcelas = parcelasAbertas(db(), 10, QDate(2026, 1, 1), QDate(2026, 12, 31));
        p.dtDocumento = p.dtProcessamento = QDate(2026, 3, 16);
        return p;
    }
    QStringList linhasBoleto()
    {
        return coluna(QStringLiteral("SELECT NumBoleto || '|' || dsLancamento || '|' || NumDocumento || '|' || "
                                     "CAST(CAST(Valor * 100 AS INTEGER) AS VARCHAR(20)) || '|' || CAST(dtVencimento AS VARCHAR(10)) "
                                     "FROM Boleto ORDER BY cdBoleto"));
    }
    QStringList boletosDasParcelas()
    {
        return coluna(QStringLiteral("SELECT COALESCE(dsBoleto, '-') FROM Parcela ORDER BY nrParcelas"));
    }
    qint64 contadorSegundaConta()
    {
        return um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE ContaCorrente = '54321'")).toLongLong();
    }
    int eventos() { return um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '14'")).toInt(); }
};

// One slip for the three marked instalments: the account's next number, three rows under it, each
// with the due date printed on the slip (the latest) and its balance; the other account of the
// bank keeps its counter.
TEST_F(EmissaoImpressos2Teste, UmBoletoParaTodasAsParcelasGuardaADataImpressa)
{
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(pedido());
    ASSERT_EQ(res.boletos.size(), 1);
    const BoletoImpressos2& b = res.boletos.first();
    EXPECT_EQ(b.nossoNumero, QStringLiteral("00000000123"));
    EXPECT_EQ(b.vencimento, QDate(2026, 6, 10));
    EXPECT_EQ(b.valor, r("175,50"));
    EXPECT_EQ(linhasBoleto(), (QStringList{QStringLiteral("00000000123|1001|1001-1|10000|2026-06-10"),
                                           QStringLiteral("00000000123|1001|1001-2|5000|2026-06-10"),
                                           QStringLiteral("00000000123|1001|1001-3|2550|2026-06-10")}));
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("00000000123")));
    EXPECT_EQ(contador(), 123);
    EXPECT_EQ(contadorSegundaConta(), 500);
    EXPECT_EQ(eventos(), 1);

    const TComponenteBoleto c = b.componente->componente();
    ASSERT_EQ(c.ListadeBoletos.size(), 1);
    EXPECT_EQ(c.ListadeBoletos.first().Vencimento, QDate(2026, 6, 10));
    EXPECT_EQ(c.ListadeBoletos.first().ValorDocumento, r("175,50"));
    EXPECT_TRUE(c.ListadeBoletos.first().Mensagem.contains(QStringLiteral("Ref. Documento(s): 1001-1, 1001-2, 1001-3")));
    EXPECT_TRUE(c.ListadeBoletos.first().Mensagem.contains(QStringLiteral("DataInicioMulta: 11/06/2026")));
}

// The account's counter set back: a number that an instalment already carries (here the same
// customer's paid one, its slip row gone) is skipped, the counter advanced past it.
TEST_F(EmissaoImpressos2Teste, NumeroQueUmaParcelaJaTemEPulado)
{
    documento(QStringLiteral("0900"), 10, {{"40", QDate(2026, 2, 10), "40"}});
    sql(QStringLiteral("UPDATE Parcela SET dsBoleto = '00000000123' WHERE dsLancamento = '0900'"));
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(pedido());
    ASSERT_EQ(res.boletos.size(), 1);
    EXPECT_EQ(res.boletos.first().nossoNumero, QStringLiteral("00000000124"));
    EXPECT_EQ(contador(), 124);
    EXPECT_EQ(coluna(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsBoleto = '00000000124'")), QStringList{"3"});
}

// A Sicredi account: the number is the processing date's year, the generation byte 2 and the
// counter ("26200001"), stored and marked as formed, with the bank's digit over cooperative,
// posto and beneficiary code.
TEST_F(EmissaoImpressos2Teste, ContaDoSicrediGuardaONumeroComOAnoDoProcessamento)
{
    sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, Carteira, ContaCorrente, Especie, cdAgencia, cdMoeda, NossoNumero, "
                       "cdCodigoBanco, sequencialRemessa, semRegistro) VALUES (748, 'SICREDI', '1', '62388', 'DM', '071065', "
                       "'9', 0, '00129', 0, 0)"));
    PedidoImpressos2 p = pedido();
    p.conta = TNEGBanco::getBanco(db(), QStringLiteral("748"), QStringLiteral("62388"));
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(p);
    ASSERT_EQ(res.boletos.size(), 1);
    EXPECT_EQ(res.boletos.first().nossoNumero, QStringLiteral("26200001"));
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("26200001")));
    EXPECT_EQ(um(QStringLiteral("SELECT NossoNumero FROM Banco WHERE cdBanco = 748")).toLongLong(), 1);
    const TComponenteBoleto c = res.boletos.first().componente->componente();
    ASSERT_EQ(c.ListadeBoletos.size(), 1);
    const TTituloBoleto& t = c.ListadeBoletos.first();
    EXPECT_EQ(t.DigitoNossoNumero, Modulo11(QStringLiteral("0710650012926200001")));
    EXPECT_EQ(t.CodigoBarras.mid(19, 25).left(11), QStringLiteral("1126200001") + t.DigitoNossoNumero);
    EXPECT_EQ(t.CodigoBarras.left(3), QStringLiteral("748"));
}

// One slip per instalment: consecutive numbers, each due on its own instalment's date.
TEST_F(EmissaoImpressos2Teste, UmBoletoPorParcelaNumerosSeguidosCadaUmComSeuVencimento)
{
    PedidoImpressos2 p = pedido();
    p.individual = true;
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(p);
    EXPECT_TRUE(res.falhas.isEmpty());
    ASSERT_EQ(res.boletos.size(), 3);
    EXPECT_EQ(linhasBoleto(), (QStringList{QStringLiteral("00000000123|1001|1001-1|10000|2026-04-10"),
                                           QStringLiteral("00000000124|1001|1001-2|5000|2026-05-10"),
                                           QStringLiteral("00000000125|1001|1001-3|2550|2026-06-10")}));
    EXPECT_EQ(boletosDasParcelas(), (QStringList{QStringLiteral("00000000123"), QStringLiteral("00000000124"),
                                                 QStringLiteral("00000000125")}));
    EXPECT_EQ(contador(), 125);
    EXPECT_EQ(contadorSegundaConta(), 500);
    EXPECT_EQ(eventos(), 3);
}

// A payer without postal code: the component refuses the slip and nothing of it is stored, on
// both roads; the counter gives the number back.
TEST_F(EmissaoImpressos2Teste, SemCepOBoletoERecusadoENadaEGuardado)
{
    for (bool individual : {false, true}) {
        SCOPED_TRACE(individual ? "um por parcela" : "um para todas");
        PedidoImpressos2 p = pedido();
        p.sacado.cep.clear();
        p.individual = individual;
        if (individual) {
            const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(p);
            EXPECT_TRUE(res.boletos.isEmpty());
            ASSERT_EQ(res.falhas.size(), 3);
            EXPECT_TRUE(res.falhas.first().contains(QStringLiteral("CEP")));
        } else {
            EXPECT_THROW(EmissaoImpressos2(db(), 7).emite(p), zv::Erro);
        }
        EXPECT_TRUE(linhasBoleto().isEmpty());
        EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("-")));
        EXPECT_EQ(contador(), 122);
        EXPECT_EQ(eventos(), 0);
    }
}

// The checks of the print action, before anything is written.
TEST_F(EmissaoImpressos2Teste, VerificacoesAntesDeEmitir)
{
    struct Caso {
        const char* nome;
        std::function<void(PedidoImpressos2&)> muda;
        const char* mensagem;
    };
    const QList<Caso> casos{
        {"sem cliente", [](PedidoImpressos2& p) { p.sacado.cdPessoa = 0; }, "Selecione o cliente!"},
        {"nada marcado", [](PedidoImpressos2& p) { p.parcelas.clear(); }, "Escolha o(s) Documento(s) para gerar o Boleto!"},
        {"avulso sem valor",
         [](PedidoImpressos2& p) {
             p.avulso = true;
             p.dtVencimento = QDate(2026, 4, 1);
         },
         "Digite um valor maior que zero!"},
        {"desconto igual ao valor",
         [this](PedidoImpressos2& p) {
             p.avulso = true;
             p.dtVencimento = QDate(2026, 4, 1);
             p.valorAvulso = r("100");
             p.desconto = r("100");
         },
         "O valor do desconto não pode ser maior que o valor do boleto!"},
        {"remessa sem layout",
         [](PedidoImpressos2& p) {
             p.conta.setlayoutRemessa({});
             p.pastaRemessa = QStringLiteral("/tmp");
         },
         "Informe o layout do arquivo de remessa no cadastro de bancos!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        PedidoImpressos2 p = pedido();
        c.muda(p);
        try {
            EmissaoImpressos2(db(), 7).emite(p);
            ADD_FAILURE() << "emitiu";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem));
        }
    }
    EXPECT_TRUE(linhasBoleto().isEmpty());
    EXPECT_EQ(contador(), 122);
}

// A loose slip with a discount below its value is stored as "Avulso", the instalments untouched;
// with the remittance folder the slip's component writes "<number>.txt" there.
TEST_F(EmissaoImpressos2Teste, BoletoAvulsoComRemessaNaPasta)
{
    QTemporaryDir pasta;
    PedidoImpressos2 p = pedido();
    p.parcelas.clear();
    p.avulso = true;
    p.valorAvulso = r("100");
    p.desconto = r("99,99");
    p.dtVencimento = QDate(2026, 4, 20);
    p.pastaRemessa = pasta.path();
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(p);
    ASSERT_EQ(res.boletos.size(), 1);
    EXPECT_EQ(linhasBoleto(), QStringList{QStringLiteral("00000000123|Avulso|Avulso|10000|2026-04-20")});
    EXPECT_EQ(boletosDasParcelas(), QStringList(3, QStringLiteral("-")));
    const QString arquivo = res.boletos.first().componente->GravaArquivoRemessa();
    EXPECT_EQ(arquivo, QDir(pasta.path()).filePath(QStringLiteral("00000000123.txt")));
    EXPECT_TRUE(QFile::exists(arquivo));
}

// One slip per instalment with the second one refused by the component: the other two are stored
// with consecutive numbers (the refused one gives its number back) and the failure is reported.
TEST_F(EmissaoImpressos2Teste, UmBoletoPorParcelaGuardaSoOsBoletosFeitos)
{
    PedidoImpressos2 p = pedido();
    p.individual = true;
    p.parcelas[1].vencimento = QDate();
    const ResultadoImpressos2 res = EmissaoImpressos2(db(), 7).emite(p);
    ASSERT_EQ(res.falhas.size(), 1);
    EXPECT_TRUE(res.falhas.first().startsWith(QStringLiteral("1001-2: Erro ao gerar boleto. Motivo: ")));
    EXPECT_EQ(linhasBoleto(), (QStringList{QStringLiteral("00000000123|1001|1001-1|10000|2026-04-10"),
                                           QStringLiteral("00000000124|1001|1001-3|2550|2026-06-10")}));
    EXPECT_EQ(boletosDasParcelas(), (QStringList{QStringLiteral("00000000123"), QStringLiteral("-"),
                                                 QStringLiteral("00000000124")}));
    EXPECT_EQ(contador(), 124);
    EXPECT_EQ(eventos(), 2);
}
