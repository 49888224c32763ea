#include "NomeadosTeste.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/Entrada.h"
#include "domain/entrada/NEGFinanceiro.h"
#include "domain/entrada/Veiculo.h"
#include "TesteDominio.h"

#include <QSqlRecord>
#include <gtest/gtest.h>

using zv::Currency;
using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

// ---------------------------------------------------------------- the receipt and its items

Currency dinheiro(const char* texto) { return Currency::deTexto(QString::fromLatin1(texto)); }

struct Item {
    const char* descricao; // nullptr: an item without a product
    double qtd;
    const char* vlUnitario;
};

TItensEntrada item(const Item& i)
{
    TItensEntrada it;
    if (i.descricao)
        it.setproduto(TDOMProduto(1, QString::fromLatin1(i.descricao)));
    it.setqtd(i.qtd);
    it.setvlUnitario(dinheiro(i.vlUnitario));
    return it;
}

// The items' total: each quantity times net unit value taken to four decimals, halves to the even
// neighbour, before it is added (three halves of 0.0001 stay 0, not 0.0002); removed rows count
// nothing, matched exactly.
TEST(EntradaEntidades, ValorTotalArredondaCadaItemParaOPar)
{
    struct Caso {
        std::vector<Item> itens;
        const char* esperado;
    };
    const std::vector<Caso> casos{
        {{}, "0"},
        {{{"ARROZ", 0.5, "0,0001"}}, "0"},
        {{{"ARROZ", 0.5, "0,0003"}}, "0,0002"},
        {{{"ARROZ", 2.5, "0,0001"}}, "0,0002"},
        {{{"ARROZ", 0.7, "0,0005"}}, "0,0004"},
        {{{"ARROZ", 0.5, "0,0001"}, {"FEIJAO", 0.5, "0,0001"}, {"SAL", 0.5, "0,0001"}}, "0"},
        {{{"ARROZ", 0.5, "0,0003"}, {"FEIJAO", 0.5, "0,0003"}}, "0,0004"},
        {{{"ARROZ", 1.1, "3,3"}, {"FEIJAO", 3, "0,3333"}}, "4,6299"},
        {{{"ARROZ", 1000, "12,3456"}, {"FEIJAO", 12.5, "7,9"}}, "12444,35"},
        {{{"ITEM EXCLUIDO", 10, "5"}, {"ARROZ", 2, "1,5"}}, "3"},
        {{{"item excluido", 10, "5"}, {"ITEM EXCLUIDO ", 1, "1"}, {" ITEM EXCLUIDO", 1, "2"}}, "53"},
        {{{nullptr, 2, "4,25"}, {"ITEM EXCLUIDO", 3, "9"}}, "8,5"},
    };
    for (const Caso& c : casos) {
        QList<TItensEntrada> lista;
        for (const Item& i : c.itens)
            lista << item(i);
        EXPECT_EQ(TEntrada::getValorTotal(lista), dinheiro(c.esperado))
            << c.esperado << " <> " << TEntrada::getValorTotal(lista).paraTextoBanco().toStdString();
    }
}

// The total reads the list it is given, never the entry's own items.
TEST(EntradaEntidades, ValorTotalLeSoALista)
{
    TEntrada e;
    e.setListaItensNotaEntrada({item({"ARROZ", 2, "10"})});
    EXPECT_EQ(e.getValorTotal({item({"FEIJAO", 1, "3"})}), dinheiro("3"));
    EXPECT_EQ(e.getValorTotal({}), Currency());
}

// The kinds of entry in the order of the screen's kind box, with the status of their rows.
TEST(EntradaEntidades, NaturezasDaEntrada)
{
    const std::vector<std::pair<const char*, const char*>> esperadas{
        {"C", "Nota Fiscal de Compra"}, {"D", "Pedido"},          {"G", "Devl. Clientes"},
        {"P", "Outras Entradas"},       {"O", "Transferência"},   {"1", "Simples Remessa"},
        {"2", "Bonificação / Brinde"},  {"Q", "Garantia Fornecedor"},
    };
    for (int i = 0; i < int(esperadas.size()); ++i) {
        EXPECT_EQ(TEntrada::statusNatureza(i), QString::fromUtf8(esperadas[i].first)) << i;
        EXPECT_EQ(TEntrada::nomeNatureza(i), QString::fromUtf8(esperadas[i].second)) << i;
    }
    for (int fora : {-1, 8, 99}) {
        EXPECT_TRUE(TEntrada::statusNatureza(fora).isEmpty()) << fora;
        EXPECT_TRUE(TEntrada::nomeNatureza(fora).isEmpty()) << fora;
    }
}

// ---------------------------------------------------------------- freight bill and ICMS ST payables

TParcela parcela(const char* numero, const char* documento, const char* valor, QDate vencimento, const char* obs = "")
{
    TParcela p;
    p.setparcela(QString::fromLatin1(numero));
    p.setdocumento(QString::fromLatin1(documento));
    p.setvalor(dinheiro(valor));
    p.setvencimento(vencimento);
    p.setobservacao(QString::fromUtf8(obs));
    p.setemissao(QDate(2026, 3, 10));
    return p;
}

class EntradaPagaveis : public TesteDominio {
protected:
    // The carrier, the creditors and the referenced invoices' suppliers the payables name.
    void SetUp() override
    {
        TesteDominio::SetUp();
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {12, 30, 40, 45});
    }
    // Freight bill 12345 of carrier 30 for receipt "NF00012345678|45" (a number of 13
    // characters), two installments of 75,25.
    static TFinanceiro comConhecimento(int opcaoFinanceiro = 0)
    {
        TFreteConhecimento c;
        c.setcdTransportadora(30);
        c.setcdCentroCusto(7);
        c.setnrConhecimento(QStringLiteral("12345"));
        c.setnrNotaReferenciada(QStringLiteral("NF00012345678|45"));
        c.setvlValor(dinheiro("150,50"));
        c.setopcaoFinanceiro(opcaoFinanceiro);
        c.setdtEmissao(QDateTime(QDate(2026, 3, 10), QTime(15, 30)));
        c.setnrQtdParcelas(2);
        c.setParcelas({parcela("1", "12345-A", "75,25", QDate(2026, 4, 9), "PRIMEIRA"),
                       parcela("2", "12345-B", "75,25", QDate(2026, 5, 9))});
        c.setUF(QStringLiteral("PR"));
        TFinanceiro f;
        f.setConhecimento(c);
        return f;
    }

    // ICMS ST launch "ST-77" of creditor 40 for receipt "NF9|45", one installment.
    static TFinanceiro comICMS(const QString& notaReferenciada = QStringLiteral("NF9|45"))
    {
        TICMSSubstituto s;
        s.setcdCredor(40);
        s.setcdCentroCusto(8);
        s.setdsLancamento(QStringLiteral("ST-77"));
        s.setnrNotaReferenciada(notaReferenciada);
        s.setvlValor(dinheiro("33,1234"));
        s.setdtEmissao(QDateTime(QDate(2026, 3, 11), QTime(23, 59)));
        s.setnrQtdParcelas(1);
        s.setParcelas({parcela("1", "ST-77-A12345", "33,1234", QDate(2026, 4, 10), "ICMS ST")});
        s.setUF(QStringLiteral("SP"));
        TFinanceiro f;
        f.setICMSSubstituto(s);
        return f;
    }

    QSqlRecord linha(const QString& consulta)
    {
        zv::db::Consulta q(db(), consulta);
        q.executa();
        EXPECT_TRUE(q.proxima()) << consulta.toStdString();
        return q.registro();
    }
    int conta(const char* tabela) { return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(tabela))).toInt(); }
};

// The freight bill is a payable launch of kind "A" of the carrier, referring to the receipt by
// its number (first 10 characters) and supplier, with one Parcela row per installment.
TEST_F(EntradaPagaveis, ConhecimentoComParcelas)
{
    EXPECT_TRUE(TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento()));

    const QSqlRecord l = linha(QStringLiteral(
        "SELECT dsLancamento, cdPessoa, dsStatus, cdTipo, dtEmissao, nrParcelas, vlValor, dsUf, dsLancamento_1, "
        "dsDocContabil, cdMedico FROM Lancto"));
    EXPECT_EQ(l.value("dsLancamento").toString(), "12345");
    EXPECT_EQ(l.value("cdPessoa").toInt(), 30);
    EXPECT_EQ(l.value("dsStatus").toString(), "A");
    EXPECT_EQ(l.value("cdTipo").toInt(), 7);
    EXPECT_EQ(zv::db::momentoDe(l.value("dtEmissao")).date(), QDate(2026, 3, 10));
    EXPECT_EQ(l.value("nrParcelas").toInt(), 2);
    EXPECT_EQ(Currency::deVariant(l.value("vlValor")), dinheiro("150,50"));
    EXPECT_EQ(l.value("dsUf").toString(), "PR");
    EXPECT_EQ(l.value("dsLancamento_1").toString(), "NF00012345");
    EXPECT_EQ(l.value("dsDocContabil").toString(), "S");
    EXPECT_EQ(l.value("cdMedico").toInt(), 45);
    EXPECT_EQ(conta("Lancto"), 1);

    zv::db::Consulta q(db(), QStringLiteral(
        "SELECT dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, vlAcrescimo, "
        "vlDesconto, vlAmortizado, dsObservacao, dtPagamento FROM Parcela ORDER BY nrParcelas"));
    q.executa();
    struct Esperada {
        int numero;
        const char* documento;
        QDate vencimento;
        const char* obs;
    };
    for (const Esperada& e : {Esperada{1, "12345-A", QDate(2026, 4, 9), "PRIMEIRA"},
                              Esperada{2, "12345-B", QDate(2026, 5, 9), ""}}) {
        ASSERT_TRUE(q.proxima());
        EXPECT_EQ(q.valor("dsLancamento").toString(), "12345");
        EXPECT_EQ(q.valor("cdPessoa").toInt(), 30);
        EXPECT_EQ(q.valor("dsStatus").toString(), "A");
        EXPECT_EQ(q.valor("nrParcelas").toInt(), e.numero);
        EXPECT_EQ(q.valor("dsDocumento").toString(), e.documento);
        EXPECT_EQ(Currency::deVariant(q.valor("vlValor")), dinheiro("75,25"));
        EXPECT_EQ(zv::db::momentoDe(q.valor("dtVencimento")).date(), e.vencimento);
        EXPECT_EQ(Currency::deVariant(q.valor("vlAcrescimo")), Currency());
        EXPECT_EQ(Currency::deVariant(q.valor("vlDesconto")), Currency());
        EXPECT_EQ(Currency::deVariant(q.valor("vlAmortizado")), Currency());
        EXPECT_FALSE(q.valor("vlAmortizado").isNull());
        EXPECT_EQ(q.valor("dsObservacao").toString(), e.obs);
        EXPECT_TRUE(q.valor("dtPagamento").isNull()); // open
    }
    EXPECT_FALSE(q.proxima());
}

// "Sem Financeiro" (1) writes the launch only, whatever installments the object holds; the ICMS
// ST payable follows the same rule.
TEST_F(EntradaPagaveis, SemFinanceiroSoOLancamento)
{
    TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento(1));
    TFinanceiro icms = comICMS();
    TICMSSubstituto s = *icms.ICMSSubstituto();
    s.setopcaoFinanceiro(1);
    icms.setICMSSubstituto(s);
    TNEGFinanceiro::salvarICMSSubstituto(icms);
    EXPECT_EQ(conta("Lancto"), 2);
    EXPECT_EQ(conta("Parcela"), 0);
}

// The ICMS ST payable: launch number typed by the user, creditor, date part of the emission,
// the installment's document as it stands; the receipt's supplier field, when given, must be a
// number (blank is 0), otherwise nothing is written.
TEST_F(EntradaPagaveis, ICMSSubstituto)
{
    TNEGFinanceiro::salvarICMSSubstituto(comICMS());
    const QSqlRecord l = linha(QStringLiteral(
        "SELECT cdPessoa, dsStatus, cdTipo, dtEmissao, nrParcelas, vlValor, dsUf, dsLancamento_1, dsDocContabil, "
        "cdMedico FROM Lancto WHERE dsLancamento = 'ST-77'"));
    EXPECT_EQ(l.value("cdPessoa").toInt(), 40);
    EXPECT_EQ(l.value("dsStatus").toString(), "A");
    EXPECT_EQ(l.value("cdTipo").toInt(), 8);
    EXPECT_EQ(zv::db::momentoDe(l.value("dtEmissao")).date(), QDate(2026, 3, 11));
    EXPECT_EQ(l.value("nrParcelas").toInt(), 1);
    EXPECT_EQ(Currency::deVariant(l.value("vlValor")), dinheiro("33,1234"));
    EXPECT_EQ(l.value("dsUf").toString(), "SP");
    EXPECT_EQ(l.value("dsLancamento_1").toString(), "NF9");
    EXPECT_EQ(l.value("dsDocContabil").toString(), "S");
    EXPECT_EQ(l.value("cdMedico").toInt(), 45);
    const QSqlRecord p = linha(QStringLiteral("SELECT cdPessoa, dsStatus, dsDocumento, dsObservacao FROM Parcela"));
    EXPECT_EQ(p.value("cdPessoa").toInt(), 40);
    EXPECT_EQ(p.value("dsStatus").toString(), "A");
    EXPECT_EQ(p.value("dsDocumento").toString(), "ST-77-A12345");
    EXPECT_EQ(p.value("dsObservacao").toString(), "ICMS ST");

    sql(QStringLiteral("DELETE FROM Lancto"));
    sql(QStringLiteral("DELETE FROM Parcela"));
    EXPECT_EQ(erroDe([] { TNEGFinanceiro::salvarICMSSubstituto(comICMS(QStringLiteral("NF9|X45"))); }),
              "Ocorreu um erro ao salvar o ICMS Substituto da nota.");
    EXPECT_EQ(conta("Lancto") + conta("Parcela"), 0);
    TNEGFinanceiro::salvarICMSSubstituto(comICMS(QStringLiteral("NF9|")));
    EXPECT_EQ(um(QStringLiteral("SELECT cdMedico FROM Lancto")).toInt(), 0);
}

// The freight bill's supplier field reads 0 when it is no number or missing; a document longer
// than 10 characters keeps its last 10 (the suffix letter stays), the ICMS ST's is kept whole.
TEST_F(EntradaPagaveis, ConhecimentoDocumentoEFornecedor)
{
    struct Caso {
        const char* nrConhecimento;
        const char* referencia;
        int cdMedico;
    };
    for (const Caso& c : {Caso{"1", "NF1|ABC", 0}, Caso{"2", "NF2", 0}, Caso{"3", "NF3| 12 ", 12}}) {
        TFinanceiro f = comConhecimento();
        TFreteConhecimento k = *f.Conhecimento();
        k.setnrConhecimento(QString::fromLatin1(c.nrConhecimento));
        k.setnrNotaReferenciada(QString::fromLatin1(c.referencia));
        k.setParcelas({parcela("1", "12345678-AB", "10", QDate(2026, 4, 1))});
        f.setConhecimento(k);
        TDAOFinanceiro::salvarConhecimentoFrete(f);
        EXPECT_EQ(um(QStringLiteral("SELECT cdMedico FROM Lancto WHERE dsLancamento = :l"), {{"l", c.nrConhecimento}}).toInt(),
                  c.cdMedico) << c.referencia;
        EXPECT_EQ(um(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsLancamento = :l"), {{"l", c.nrConhecimento}}).toString(),
                  "2345678-AB");
    }
}

// A failure answers the fixed message with the cause kept for the error log; inside the caller's
// transaction the payable goes with the caller's rollback.
TEST_F(EntradaPagaveis, FalhasEATransacaoDoChamador)
{
    TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento());
    try {
        TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento()); // same launch again
        ADD_FAILURE() << "a repeated launch was accepted";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), "Ocorreu um erro ao salvar o conhecimento da nota.");
        EXPECT_FALSE(e.detalhe().isEmpty());
    }
    EXPECT_EQ(conta("Lancto"), 1);
    EXPECT_EQ(conta("Parcela"), 2);

    EXPECT_EQ(erroDe([] { TNEGFinanceiro::salvarConhecimentoFrete(TFinanceiro()); }),
              "Ocorreu um erro ao salvar o conhecimento da nota.");
    EXPECT_EQ(erroDe([] { TNEGFinanceiro::salvarICMSSubstituto(TFinanceiro()); }),
              "Ocorreu um erro ao salvar o ICMS Substituto da nota.");

    // An installment number that is no number fails the whole payable, launch included.
    TFinanceiro ruim = comICMS();
    TICMSSubstituto s = *ruim.ICMSSubstituto();
    s.setParcelas({parcela("1", "ST-77-A", "10", QDate(2026, 4, 1)), parcela("2ª", "ST-77-B", "10", QDate(2026, 5, 1))});
    ruim.setICMSSubstituto(s);
    EXPECT_EQ(erroDe([&] { TNEGFinanceiro::salvarICMSSubstituto(ruim); }), "Ocorreu um erro ao salvar o ICMS Substituto da nota.");
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'ST-77'")).toInt(), 0);

    sql(QStringLiteral("DELETE FROM Parcela"));
    sql(QStringLiteral("DELETE FROM Lancto"));
    {
        zv::db::Transacao t(db());
        TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento());
        TNEGFinanceiro::salvarICMSSubstituto(comICMS());
        EXPECT_EQ(conta("Lancto"), 2);
    } // the caller gives up
    EXPECT_EQ(conta("Lancto") + conta("Parcela"), 0);
}

// ---------------------------------------------------------------- vehicle data

TVeiculo veiculo(const QString& cdProduto = QStringLiteral("100"), const QString& chassi = QStringLiteral("9BWZZZ377VT004251"))
{
    TVeiculo v;
    v.setcdProduto(cdProduto);
    v.settpOp(QStringLiteral("1"));
    v.setchassi(chassi);
    v.setcCor(QStringLiteral("A1"));
    v.setxCor(QStringLiteral("BRANCO GEADA"));
    v.setpot(QStringLiteral("90"));
    v.setcilin(QStringLiteral("1600"));
    v.setpesoL(QStringLiteral("1100"));
    v.setpesoB(QStringLiteral("1250"));
    v.setnSerie(QStringLiteral("SER123"));
    v.settpComb(QStringLiteral("16"));
    v.setnMotor(QStringLiteral("MOT98765"));
    v.setCMT(QStringLiteral("1500"));
    v.setdist(QStringLiteral("2465"));
    v.setanoMod(QStringLiteral("2024"));
    v.setanoFab(QStringLiteral("2023"));
    v.settpPint(QStringLiteral("S"));
    v.settpVeic(QStringLiteral("06"));
    v.setespVeic(QStringLiteral("1"));
    v.setVIN(QStringLiteral("N"));
    v.setcondVeic(QStringLiteral("1"));
    v.setcMod(QStringLiteral("123456"));
    v.setcCorDENATRAN(QStringLiteral("4"));
    v.setlota(QStringLiteral("5"));
    v.settpRest(QStringLiteral("0"));
    return v;
}

TEST(EntradaVeiculo, ObservacaoDoVeiculo)
{
    EXPECT_EQ(TVeiculo::retornarObservacaoVeiculo(veiculo()),
              QStringLiteral("CHASSI: 9BWZZZ377VT004251\r\n"
                             "MOTOR: MOT98765\r\n"
                             "AUTOMOVEL PASSAGEIRO, CAPACIDADE: 5 PASSAG.\r\n"
                             "90 CV POTENCIA\r\n"
                             "COR: BRANCA\r\n"
                             "ANO FAB/MOD:2023/2024\r\n"
                             "CODIGO RENAVAM:123456\r\n"
                             "COMBUST.: ALCOOL/GASOLINA"));
}

// The three codes are whole numbers ("06" is 6); an unknown kind or fuel writes nothing, an
// unknown colour not even its line end.
TEST(EntradaVeiculo, CodigosDaObservacao)
{
    struct Caso {
        const char* espVeic;
        const char* cor;
        const char* comb;
        const char* especie;
        const char* linhaCor;
        const char* combustivel;
    };
    const Caso casos[] = {
        {"06", "16", "1", "AUTOMOVEL ESPECIAL, ", "COR: FANTASIA\r\n", "COMBUST.: ALCOOL"},
        {"5", "15", "18", "AUTOMOVEL TRAÇÃO, ", "COR: VERMELHA\r\n", "COMBUST.: GASOLINA/ELETRICO"},
        {"2", "1", "8", "AUTOMOVEL CARGA, ", "COR: AMARELO\r\n", "COMBUST.: GASOL/GAS NATURAL COMBUSTIVEL"},
        {"3", "11", "11", "AUTOMOVEL MISTO, ", "COR: PRETA\r\n", "COMBUST.: VIDE/CAMPO/OBSERVACAO"},
        {"4", "07", "03", "AUTOMOVEL CORRIDA, ", "COR: GRENA\r\n", "COMBUST.: DIESEL"},
        {"7", "17", "19", "", "", ""},
        {"0", "0", "0", "", "", ""},
        {"-1", "-4", "-16", "", "", ""},
    };
    for (const Caso& c : casos) {
        TVeiculo v = veiculo();
        v.setespVeic(QString::fromLatin1(c.espVeic));
        v.setcCorDENATRAN(QString::fromLatin1(c.cor));
        v.settpComb(QString::fromLatin1(c.comb));
        EXPECT_EQ(TVeiculo::retornarObservacaoVeiculo(v),
                  QStringLiteral("CHASSI: 9BWZZZ377VT004251\r\nMOTOR: MOT98765\r\n") + QString::fromUtf8(c.especie) +
                      QStringLiteral("CAPACIDADE: 5 PASSAG.\r\n90 CV POTENCIA\r\n") + QString::fromUtf8(c.linhaCor) +
                      QStringLiteral("ANO FAB/MOD:2023/2024\r\nCODIGO RENAVAM:123456\r\n") + QString::fromUtf8(c.combustivel))
            << c.espVeic << " " << c.cor << " " << c.comb;
    }

    // A code that is empty or no whole number stops the text (the receipt's save rolls back).
    for (auto muda : std::initializer_list<void (*)(TVeiculo&)>{
             [](TVeiculo& v) { v.setespVeic({}); }, [](TVeiculo& v) { v.setespVeic(QStringLiteral("A")); },
             [](TVeiculo& v) { v.setcCorDENATRAN({}); }, [](TVeiculo& v) { v.setcCorDENATRAN(QStringLiteral("4.0")); },
             [](TVeiculo& v) { v.settpComb({}); }, [](TVeiculo& v) { v.settpComb(QStringLiteral("1 6")); }}) {
        TVeiculo v = veiculo();
        muda(v);
        EXPECT_THROW(TVeiculo::retornarObservacaoVeiculo(v), zv::Erro);
    }
}

class EntradaVeiculoBanco : public TesteDominio {
protected:
    // The vehicles' products (every save checks the products it names exist).
    void SetUp() override
    {
        TesteDominio::SetUp();
        zv::teste::poeProdutos(db(), {100, 101, 200});
    }
    int linhas() { return um(QStringLiteral("SELECT COUNT(*) FROM IteVeiculo")).toInt(); }
};

// Every field goes to its own column; the sale invoice stays empty.
TEST_F(EntradaVeiculoBanco, GravaTodosOsCampos)
{
    const TVeiculo v = veiculo();
    EXPECT_TRUE(TVeiculo::salvarVeiculo({v}));
    zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM IteVeiculo"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    const std::vector<std::pair<const char*, QString>> colunas{
        {"cdProduto", v.cdProduto()}, {"tpOp", v.tpOp()},       {"chassi", v.chassi()},     {"cCor", v.cCor()},
        {"xCor", v.xCor()},           {"pot", v.pot()},         {"cilin", v.cilin()},       {"pesoL", v.pesoL()},
        {"pesoB", v.pesoB()},         {"nSerie", v.nSerie()},   {"tpComb", v.tpComb()},     {"nMotor", v.nMotor()},
        {"CMT", v.CMT()},             {"dist", v.dist()},       {"anoMod", v.anoMod()},     {"anoFab", v.anoFab()},
        {"tpPint", v.tpPint()},       {"tpVeic", v.tpVeic()},   {"espVeic", v.espVeic()},   {"VIN", v.VIN()},
        {"condVeic", v.condVeic()},   {"cMod", v.cMod()},       {"cCorDENATRAN", v.cCorDENATRAN()},
        {"lota", v.lota()},           {"tpRest", v.tpRest()},
    };
    for (const auto& [coluna, valor] : colunas)
        EXPECT_EQ(q.valor(QString::fromLatin1(coluna)).toString(), valor) << coluna;
    EXPECT_TRUE(q.valor(QStringLiteral("nfDeVenda")).isNull());
    EXPECT_EQ(q.registro().count(), 26);
    EXPECT_FALSE(q.proxima());
}

// A vehicle is its product and chassis: saving it again (or twice in one list) leaves one row with
// the latest data; the same chassis under another product, or another chassis, is another row.
TEST_F(EntradaVeiculoBanco, MesmoVeiculoUmaLinha)
{
    sql(QStringLiteral("INSERT INTO IteVeiculo (cdProduto, chassi, xCor, nfDeVenda) VALUES ('100', 'OUTRO', 'AZUL', '000123')"));
    TVeiculo v = veiculo();
    TVeiculo outroProduto = veiculo(QStringLiteral("101"));
    TVeiculo prata = v;
    prata.setxCor(QStringLiteral("PRATA"));
    TVeiculo::salvarVeiculo({v, outroProduto});
    TVeiculo::salvarVeiculo({v, prata});
    EXPECT_EQ(linhas(), 3);
    EXPECT_EQ(um(QStringLiteral("SELECT xCor FROM IteVeiculo WHERE cdProduto = '100' AND chassi = :c"), {{"c", v.chassi()}}).toString(),
              "PRATA");
    EXPECT_EQ(um(QStringLiteral("SELECT nfDeVenda FROM IteVeiculo WHERE chassi = 'OUTRO'")).toString(), "000123");
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteVeiculo WHERE cdProduto = '101'")).toInt(), 1);
}

// The list is saved whole or not at all, and inside the caller's transaction it goes with the
// caller's rollback.
TEST_F(EntradaVeiculoBanco, TudoOuNada)
{
    TVeiculo longo = veiculo(QStringLiteral("100"), QStringLiteral("9BWZZZ377VT0042519")); // 18 characters
    EXPECT_THROW(TVeiculo::salvarVeiculo({veiculo(QStringLiteral("200")), longo}), std::exception);
    EXPECT_EQ(linhas(), 0);
    {
        zv::db::Transacao t(db());
        TVeiculo::salvarVeiculo({veiculo()});
        EXPECT_EQ(linhas(), 1);
    }
    EXPECT_EQ(linhas(), 0);
}

} // namespace

namespace {

// The carrier, the creditor or the cost type chosen on the freight-bill or ICMS ST form and deleted
// by another station before the receipt is saved: the payable is refused naming the code, with no
// launch or instalment written.
TEST_F(EntradaPagaveis, CodigoExcluidoEmOutraEstacaoRecusaOPagavel)
{
    aceitaOrfaos(); // the other station's bare deletes
    const struct {
        const char* caso;
        bool icms;
        const char* exclusao;
        const char* codigo;
    } casos[] = {
        {"transportadora", false, "DELETE FROM Pessoa WHERE cdPessoa = 30", "30"},
        {"centro de custo do frete", false, "DELETE FROM TpLancto WHERE cdTipo = 7", "7"},
        {"credor do ICMS ST", true, "DELETE FROM Pessoa WHERE cdPessoa = 40", "40"},
        {"centro de custo do ICMS ST", true, "DELETE FROM TpLancto WHERE cdTipo = 8", "8"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        zv::db::executa(outraEstacao(), QString::fromLatin1(c.exclusao));
        const QString erro = erroDe([&] {
            if (c.icms)
                TNEGFinanceiro::salvarICMSSubstituto(comICMS());
            else
                TNEGFinanceiro::salvarConhecimentoFrete(comConhecimento());
        });
        EXPECT_EQ(erro, zv::db::mensagemNomeadoExcluido(QStringLiteral("o lançamento"), QString::fromLatin1(c.codigo)));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela")).toInt(), 0);
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {30, 40});
    }
}

} // namespace
