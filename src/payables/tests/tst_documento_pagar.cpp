#include "TesteDadosPagar.h"
#include "payables/pagar/DocumentoPagar.h"
#include "payables/pagar/ListasPagar.h"
#include "receivables/contas/ParcelasConta.h"
#include "receivables/receber/ListasReceber.h"

using namespace zv::contas;

namespace {

class DocumentoPagarTeste : public TesteDadosPagar {
protected:
    // The rows of a document as the grid shows them: the schedule of montaParcelas.
    static QList<LinhaParcela> grade(const QString& lancamento, const char* valor, int n, const QDate& emissao, int prazo)
    {
        DadosGrade g;
        g.quantidade = n;
        g.lancamento = lancamento;
        g.valor = reais(valor);
        g.geraDocumentos = true;
        g.vencimentos = vencimentosPorPrazo(emissao, prazo, n);
        return montaParcelas(g, {});
    }
    // A change of document `lancamento` of creditor 20 from the rows read now.
    zv::pagar::DocumentoPagar alteracao(const QString& lancamento, int pessoa = 20)
    {
        zv::pagar::DocumentoPagar d;
        d.cabecalho = *zv::pagar::leCabecalhoPagar(db(), {lancamento, 20, u("A")});
        d.cabecalho.conta.chave.cdPessoa = pessoa;
        int baixa = 0;
        d.linhas = zv::receber::parcelasDocumento(db(), lancamento, u("A"), 20, false, &baixa);
        d.cabecalho.conta.nrParcelas = int(d.linhas.size());
        d.codigoCredor = u("20");
        // These changes test the instalment rewrite, not the sum: as if the user accepted a difference.
        d.somaDiferenteAceita = true;
        return d;
    }
    QStringList parcelas(const QString& lancamento)
    {
        return coluna(u("SELECT CAST(nrParcelas AS VARCHAR(5)) || ' ' || dsDocumento || ' ' || CAST(vlValor AS VARCHAR(20))"
                        " FROM Parcela WHERE dsLancamento = :l ORDER BY nrParcelas"),
                      {{"l", lancamento}});
    }
};

} // namespace

// Launch 4711 of 100,00 in 7 at 30 days: six of 14,29 and the rest on the last, the documents,
// the due dates, one header "A" with carrier, CFOP and model, and the inclusion event with the
// instalments as XML.
TEST_F(DocumentoPagarTeste, NovoDocumentoComParcelasEEvento)
{
    zv::pagar::DocumentoPagar d;
    TCabecalhoConta& c = d.cabecalho.conta;
    c.chave = {u("4711"), 20, u("A")};
    c.dtEmissao = QDate(2024, 3, 1);
    c.nrParcelas = 7;
    c.vlValor = reais("100,00");
    c.cdTipo = 5;
    c.dsUf = u("SE");
    c.dsUsuario = u("7 ANA");
    d.cabecalho.complemento.cdPaciente = 30;
    d.cabecalho.complemento.dsLancamento_1 = u("FR9");
    d.cabecalho.complemento.dsCFOP = u("1102");
    d.cabecalho.complemento.dsModelo = u("01");
    d.cabecalho.complemento.dsDocContabil = u("S");
    d.linhas = grade(u("4711"), "100,00", 7, QDate(2024, 3, 1), 30);
    d.codigoCredor = u("20");
    zv::pagar::salvaNovo(db(), d);

    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '4711' AND cdPessoa = 20 AND dsStatus = 'A'")), 1);
    EXPECT_EQ(coluna(u("SELECT dsDocumento FROM Parcela WHERE dsLancamento = '4711' ORDER BY nrParcelas")),
              (QStringList{u("4711-1/7"), u("4711-2/7"), u("4711-3/7"), u("4711-4/7"), u("4711-5/7"), u("4711-6/7"),
                           u("4711-7/7")}));
    QList<zv::Currency> valores;
    for (const QString& v : coluna(u("SELECT vlValor FROM Parcela WHERE dsLancamento = '4711' ORDER BY nrParcelas")))
        valores << zv::Currency::deVariant(v);
    EXPECT_EQ(valores, (QList<zv::Currency>{reais("14,29"), reais("14,29"), reais("14,29"), reais("14,29"), reais("14,29"),
                                            reais("14,29"), reais("14,26")}));
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT MIN(dtVencimento) FROM Parcela WHERE dsLancamento = '4711'"))).date(),
              QDate(2024, 3, 31));
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT MAX(dtVencimento) FROM Parcela WHERE dsLancamento = '4711'"))).date(),
              QDate(2024, 9, 27));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4711' AND vlAmortizado = 0 AND dtPagamento IS NULL")),
              7);
    // What the insert once left out: the carrier, CFOP and model.
    EXPECT_EQ(um(u("SELECT cdPaciente FROM Lancto WHERE dsLancamento = '4711'")).toInt(), 30);
    EXPECT_EQ(um(u("SELECT dsCFOP FROM Lancto WHERE dsLancamento = '4711'")).toString(), u("1102"));
    EXPECT_EQ(um(u("SELECT dsModelo FROM Lancto WHERE dsLancamento = '4711'")).toString(), u("01"));
    EXPECT_EQ(eventos(), QStringList{u("Inclusão de contas a pagar. Cod: 20|4711|4|7")});
    const QString xml = um(u("SELECT DadosAlteracao FROM LogEventos")).toString();
    EXPECT_TRUE(xml.startsWith(u("<Root><row>"))) << xml.toStdString();
    EXPECT_EQ(xml.count(u("<row>")), 7);
}

// A payable whose numbers do not hold is refused before anything is written, naming the field or
// the sums: instalments of 10 + 10 under a header of 100,00 (saved only once the user accepted the
// difference), negative values, a discount above the value, a negative instalment.
TEST_F(DocumentoPagarTeste, ValoresEParcelasQueNaoFechamSaoRecusados)
{
    const auto documento = [](const char* valor, const char* parcelas) {
        zv::pagar::DocumentoPagar d;
        TCabecalhoConta& c = d.cabecalho.conta;
        c.chave = {u("4712"), 20, u("A")};
        c.dtEmissao = QDate(2024, 3, 1);
        c.nrParcelas = 2;
        c.vlValor = reais(valor);
        d.linhas = grade(u("4712"), parcelas, 2, QDate(2024, 3, 1), 30);
        d.codigoCredor = u("20");
        return d;
    };
    const struct {
        const char* caso;
        zv::pagar::DocumentoPagar d;
        const char* mensagem;
    } casos[] = {
        {"parcelas de 10 + 10 num lançamento de 100", documento("100,00", "20,00"), "A soma de \"Parcelas\" (20,00) difere de \"Valor total do lançamento\" (100,00)"},
        {"valor negativo", documento("-100,00", "-100,00"), "\"Valor\""},
        {"acréscimo negativo", [&] { auto d = documento("100,00", "90,00"); d.cabecalho.conta.vlAcrescimo = reais("-10,00"); return d; }(),
         "\"Acréscimo\""},
        {"desconto acima do valor", [&] { auto d = documento("100,00", "100,00"); d.cabecalho.conta.vlDesconto = reais("150,00"); return d; }(),
         "\"Valor total do lançamento\""},
        {"parcela negativa", [&] { auto d = documento("100,00", "100,00"); d.linhas[1][cValor] = u("-50,00"); return d; }(),
         "\"Valor da parcela 2\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        try {
            zv::pagar::salvaNovo(db(), c.d);
            ADD_FAILURE() << "aceito";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.mensagem))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Parcela) + (SELECT COUNT(*) FROM LogEventos)")), 0);
    }
    zv::pagar::DocumentoPagar aceito = documento("100,00", "20,00");
    aceito.somaDiferenteAceita = true;
    zv::pagar::salvaNovo(db(), aceito);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '4712'")), 2);
}

// Lowering the count deletes the instalments above it (count event, then the change event);
// raising it inserts the new rows with the document's status, nothing received; a row settled by
// its amounts without a date takes the day given.
TEST_F(DocumentoPagarTeste, AlteracaoMudaQuantidade)
{
    documento(u("A1"), 20,
              {{"25,00", "0", QDate(2024, 3, 31)}, {"25,00", "0", QDate(2024, 4, 30)}, {"25,00", "0", QDate(2024, 5, 30)},
               {"25,00", "0", QDate(2024, 6, 29)}});
    zv::pagar::DocumentoPagar d = alteracao(u("A1"));
    d.linhas = d.linhas.mid(0, 2);
    d.linhas[0][cValor] = u("50,00");
    d.linhas[1][cValor] = u("50,00");
    d.cabecalho.conta.nrParcelas = 2;
    EXPECT_EQ(zv::pagar::salvaAlteracao(db(), d, 4, QDate(2024, 7, 1)), QString());
    EXPECT_EQ(parcelas(u("A1")).size(), 2);
    EXPECT_EQ(eventos(), (QStringList{u("Alterado a qtd de parcela no contas a pagar. Cod: 20|A1|4|7"),
                                      u("Alteração de contas a pagar. Cod: 20|A1|4|7")}));

    zv::pagar::DocumentoPagar mais = alteracao(u("A1"));
    LinhaParcela nova = mais.linhas[1];
    nova[cParcela] = u("3");
    nova[cDocumento] = u("A1-3/3");
    nova[cAmortizado] = u("9,00");
    mais.linhas << nova;
    // The second row paid by its discount: settled today.
    mais.linhas[1][cDesconto] = u("50,00");
    mais.cabecalho.conta.nrParcelas = 3;
    EXPECT_EQ(zv::pagar::salvaAlteracao(db(), mais, 2, QDate(2024, 7, 1)), QString());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'A1' AND nrParcelas = 3 AND dsStatus = 'A'"
                      " AND vlAmortizado = 0 AND dtPagamento IS NULL")),
              1);
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'A1' AND nrParcelas = 2"))).date(),
              QDate(2024, 7, 1));
    EXPECT_EQ(um(u("SELECT nrParcelas FROM Lancto WHERE dsLancamento = 'A1'")).toInt(), 3);
}

// What another workstation settled after the screen read the document is never overwritten nor
// deleted: the whole change is refused with its reason and nothing is written.
TEST_F(DocumentoPagarTeste, AlteracaoRecusaBaixaFeitaEmOutraEstacao)
{
    struct Caso {
        const char* nome;
        int quantidade;     // instalments kept by the change
        const char* baixa;  // what the other workstation did after the read
    };
    const Caso casos[] = {
        {"pagou uma parcela mantida", 3, "UPDATE Parcela SET vlAmortizado = 30, dtPagamento = '2024-04-01' WHERE nrParcelas = 1"},
        {"amortizou uma parcela mantida", 3, "UPDATE Parcela SET vlAmortizado = 5 WHERE nrParcelas = 2"},
        {"amortizou uma parcela excluída", 2, "UPDATE Parcela SET vlAmortizado = 5 WHERE nrParcelas = 3"},
        {"quitou com desconto uma parcela excluída", 2,
         "UPDATE Parcela SET vlDesconto = 40, dtPagamento = '2024-04-01' WHERE nrParcelas = 3"},
        {"cancelou o lançamento", 3, "UPDATE Lancto SET dsCancelado = 'S'"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        sql(u("DELETE FROM Parcela"));
        sql(u("DELETE FROM Lancto"));
        sql(u("DELETE FROM LogEventos"));
        documento(u("C1"), 20,
                  {{"30,00", "0", QDate(2024, 3, 31)}, {"30,00", "0", QDate(2024, 4, 30)}, {"40,00", "0", QDate(2024, 5, 30)}});
        zv::pagar::DocumentoPagar d = alteracao(u("C1"));
        d.linhas = d.linhas.mid(0, caso.quantidade);
        d.cabecalho.conta.nrParcelas = caso.quantidade;
        for (LinhaParcela& l : d.linhas)
            l[cObservacao] = u("alterada");
        sql(u(caso.baixa));
        const QString recusa = zv::pagar::salvaAlteracao(db(), d, 3, QDate(2024, 7, 1));
        EXPECT_FALSE(recusa.isEmpty());
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'C1'")), 3);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'alterada'")), 0);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dtPagamento IS NOT NULL")),
                  QString::fromUtf8(caso.baixa).contains(u("dtPagamento")) ? 1 : 0);
        EXPECT_EQ(um(u("SELECT nrParcelas FROM Lancto WHERE dsLancamento = 'C1'")).toInt(), 3);
        EXPECT_TRUE(eventos().isEmpty());
    }
}

// A change keyed by a creditor the document no longer has (it was moved to another) writes
// nothing and says so; keyed by the new creditor it goes through.
TEST_F(DocumentoPagarTeste, AlteracaoDepoisDaTrocaDeCredor)
{
    documento(u("T1"), 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "0", QDate(2024, 4, 30)}});
    zv::pagar::DocumentoPagar d = alteracao(u("T1"));
    sql(u("UPDATE Lancto SET cdPessoa = 21"));
    sql(u("UPDATE Parcela SET cdPessoa = 21"));
    d.linhas[0][cObservacao] = u("nova");
    EXPECT_FALSE(zv::pagar::salvaAlteracao(db(), d, 2, QDate(2024, 7, 1)).isEmpty());
    EXPECT_TRUE(eventos().isEmpty());
    d.cabecalho.conta.chave.cdPessoa = 21;
    EXPECT_EQ(zv::pagar::salvaAlteracao(db(), d, 2, QDate(2024, 7, 1)), QString());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE cdPessoa = 21 AND dsObservacao = 'nova'")), 1);
}

// The creditors offered: suppliers without a flag and the other creditor kinds; only card
// administrators with the card option; everybody but customers with Campo_14 "1"; the inactive
// ones only when all are asked for.
TEST_F(DocumentoPagarTeste, CredoresPorFiltro)
{
    credor(50, u("Cliente Zeta"), u("C"));
    credor(51, u("Fornecedor Marcado"), u("F"));
    sql(u("UPDATE Fornecedor SET dsFlag = 'X' WHERE cdPessoa = 51"));
    credor(52, u("Funcionário Um"), u("U"));
    credor(53, u("Diversos Inativo"), u("D"));
    sql(u("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 53"));
    struct Caso {
        const char* nome;
        zv::pagar::FiltroCredores filtro;
        QList<int> codigos;
    };
    const Caso casos[] = {
        {"padrão", {false, false, false}, {40, 53, 20, 21, 51, 30}},
        {"só ativos", {true, false, false}, {40, 20, 21, 51, 30}},
        {"cartão", {false, true, false}, {40}},
        {"todos menos clientes", {true, false, true}, {40, 20, 21, 51, 52, 30}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        QList<int> codigos;
        for (const auto& p : zv::pagar::credores(db(), caso.filtro))
            codigos << p.codigo;
        EXPECT_EQ(codigos, caso.codigos);
    }
}

// The freight-bill warning: only when the page drops or replaces the link of the selected document
// to a freight payable that exists (status "A", cost type 24 of the carrier).
TEST_F(DocumentoPagarTeste, AvisoDeConhecimento)
{
    insere(u("Lancto"), {{"dsLancamento", u("FR1")}, {"cdPessoa", 30}, {"dsStatus", u("A")}, {"cdTipo", 24}});
    struct Caso {
        const char* nome;
        const char* vinculado;
        QVariant transportadora;
        const char* conhecimento;
        const char* codigo;
        bool avisa;
    };
    const Caso casos[] = {
        {"frete apagado", "FR1", 30, "", "30", true},
        {"frete trocado", "FR1", 30, "FR2", "30", true},
        {"transportadora trocada", "FR1", 30, "FR1", "31", true},
        {"sem mudança", "FR1", 30, "FR1", "30", false},
        {"sem transportadora na tela", "FR1", 30, "FR2", "", false},
        {"frete que não existe", "FR9", 30, "", "30", false},
        {"documento sem frete", "", QVariant(), "FR1", "30", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString aviso = zv::pagar::avisoConhecimento(db(), u(c.vinculado), c.transportadora, u(c.conhecimento), u(c.codigo));
        EXPECT_EQ(!aviso.isEmpty(), c.avisa) << aviso.toStdString();
        if (c.avisa) {
            EXPECT_TRUE(aviso.contains(u("LANCAMENTO Nº: FR1\r"))) << aviso.toStdString();
        }
    }
}
