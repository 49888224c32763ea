/*
 * Checks the screen and the queries that find renegotiation letters, show what they replaced and
 * what they created, and print them again. The fixture fills the tables directly:
 * Parc_Reformuladas ties a letter to the old instalments, while Lancto and Parcela hold the new
 * documents. Tests either call the query functions on that data or drive the screen by name, code
 * or typed letter number. Printing goes through replaceable functions of the classes; a test swaps
 * them before the click and puts them back before its fixture goes away.
 */
#include "PreviaRelatorio.h"
#include "TesteReceber.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/report/Modelo.h"
#include "receivables/RegistroReceber.h"
#include "receivables/consreform/ConParcReformuladas.h"
#include "receivables/consreform/ConsultaReformulacao.h"
#include "receivables/consreform/RelListaReformulacao.h"
#include "receivables/renegociacao/ImpressaoRenegociacao.h"
#include "receivables/renegociacao/RelReformulacao2.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <deque>

using namespace zv::teste;
using zv::receber::consreform::documentoDaCarta;
using zv::receber::consreform::duplicatasCarta;
using zv::receber::consreform::listaReformulacoes;
using zv::receber::consreform::numeroCartaDigitado;

namespace {

const QDate kDataCartaConsulta(2026, 3, 10);

// Customer 10 renegotiated two orders (60,00 + 40,00) under letter 1 into the receivable 000001
// of 3 instalments; supplier 20 renegotiated a purchase under letter 2 into the payable 000002;
// customer 10 also owes a card receivable 000777 ("B") that no letter made.
class ConsultaReformulacoes : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(20, u("Fornecedor Sul"), u("F"));
        carta(1, 10, {{"000005", "000005-1/1", "60,00"}, {"000006", "000006-1/1", "40,00"}});
        novoDocumento(u("000001"), 10, u("B"), 22, {"33,34", "33,33", "33,33"}, u("Obs da carta"));
        carta(2, 20, {{"000010", "NF10-1/1", "90,00"}});
        novoDocumento(u("000002"), 20, u("A"), 25, {"45,00", "45,00"}, {});
        novoDocumento(u("000777"), 10, u("B"), 22, {"12,00"}, {});
        // 000777 shares customer, status, type and emission date with 000001. Apart from number,
        // amounts and note, cdConvenio is what tells it from a document that a letter made, so the
        // list can be tested for leaving it out.
        zv::db::executa(db(), u("UPDATE Lancto SET cdConvenio = 99 WHERE dsLancamento = '000777'"));
        // Launch 000010 of letter 2 gets no row here, so the list has to show a renegotiated
        // instalment even when its launch is not in Lancto.
        for (const char* l : {"000005", "000006"})
            insere(u("Lancto"), {{"dsLancamento", u(l)}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"dtEmissao", QDate(2026, 2, 1)},
                                 {"vlValor", dinheiro("50")}});
        // A letter outside the period of the list.
        carta(3, 10, {{"000008", "000008-1/1", "5,00"}}, QDate(2025, 1, 1));
    }
    // The screen is deleted before the base fixture is torn down. Deleting a null pointer does
    // nothing, so tests that open no screen can end here too.
    void TearDown() override
    {
        delete t;
        processa();
        TesteReceber::TearDown();
    }

    struct Linha {
        const char* lancamento;
        const char* documento;
        const char* valor;
    };
    // A letter gets no row of its own here: it exists as the Parc_Reformuladas rows that carry its
    // number, one per old instalment.
    void carta(int nr, int pessoa, std::initializer_list<Linha> linhas, const QDate& data = kDataCartaConsulta)
    {
        for (const Linha& l : linhas)
            insere(u("Parc_Reformuladas"), {{"nrCarta", nr}, {"dsLancamento", u(l.lancamento)}, {"cdPessoa", pessoa},
                                            {"dsDocumento", u(l.documento)}, {"vlValor", dinheiro(l.valor)},
                                            {"dtVencimento", QDate(2026, 3, 1)}, {"dtEmissao", QDate(2026, 2, 1)},
                                            {"dtCarta", data}});
    }
    // Stores a launch whose total is the sum of its instalments, 33,34 + 33,33 + 33,33 = 100,00
    // for 000001. The first falls due on the day of the letter and the rest in steps of 30 days,
    // so 000001-3 is due on 09/05/2026, the date expected in the reprint.
    void novoDocumento(const QString& numero, int pessoa, const QString& status, int tipo,
                       std::initializer_list<const char*> valores, const QString& obs)
    {
        zv::Currency total;
        for (const char* v : valores)
            total += zv::Currency::deTexto(u(v));
        insere(u("Lancto"), {{"dsLancamento", numero}, {"cdPessoa", pessoa}, {"dsStatus", status}, {"cdTipo", tipo},
                             {"dtEmissao", kDataCartaConsulta}, {"nrParcelas", int(valores.size())}, {"vlValor", total.paraVariant()},
                             {"dsObs", obs}});
        int k = 0;
        for (const char* v : valores) {
            ++k;
            insere(u("Parcela"), {{"dsLancamento", numero}, {"cdPessoa", pessoa}, {"dsStatus", status},
                                  {"dsDocumento", QStringLiteral("%1-%2").arg(numero).arg(k)}, {"nrParcelas", k},
                                  {"vlValor", dinheiro(v)}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                                  {"vlAmortizado", dinheiro("0")}, {"dtVencimento", kDataCartaConsulta.addDays(30 * (k - 1))}});
        }
    }
    // The period is set after mostra() so that it replaces the dates the screen starts with. March
    // 2026 takes in letters 1 and 2 and leaves out letter 3, dated January 2025.
    void abre()
    {
        t = new TFrmConParcReformuladas;
        t->mostra();
        processa();
        t->DtInicial->setDate(QDate(2026, 3, 1));
        t->Dt_Final->setDate(QDate(2026, 3, 31));
    }
    // Picks a name as a user would: setCurrentIndex does not emit activated by itself, so the
    // signal is sent by hand. A failed ASSERT_GE leaves this helper, not the test that called it.
    void escolhe(const QString& nome)
    {
        const int i = t->CmbConsulta->findText(nome);
        ASSERT_GE(i, 0) << nome.toStdString();
        t->CmbConsulta->setCurrentIndex(i);
        Q_EMIT t->CmbConsulta->activated(i);
        processa();
    }
    // The reprint's letter and duplicates, captured instead of printed.
    void capturaImpressao()
    {
        // The former functions are kept for restauraImpressao(), so a second call before restoring
        // would keep the capturing ones instead. The captures write into this fixture, so a test
        // has to restore before it ends, and before an ASSERT_ that could return early.
        m_carta = TFrmConParcReformuladas::impressaoCarta();
        TFrmConParcReformuladas::impressaoCarta() = [this](const zv::receber::CartaParaImprimir& c, QWidget*) {
            cartas.push_back(c);
        };
        m_direta = TFrmRelReformulacao2::impressaoDireta();
        // One entry per duplicate: the report is laid out and its texts are kept as one list.
        TFrmRelReformulacao2::impressaoDireta() = [this](zv::rel::Relatorio& r) { duplicatas << r.monta()->textos(); };
    }
    // "Li&sta Cartas": the texts of the list's pages, the first page kept as a picture.
    QStringList listaCartas(const QString& foto)
    {
        QStringList textos;
        const auto anterior = TFrmConParcReformuladas::visualizacaoLista();
        // This function refers to locals of the helper, so it is in place just for the click and
        // removed before the return.
        TFrmConParcReformuladas::visualizacaoLista() = [&](TFrmRelListaReformulacao& rel) {
            const auto paginas = rel.QRMdRel.monta();
            textos = paginas->textos();
            fotoPagina(*paginas, 0, foto);
        };
        clica(t->BtnListaCartas);
        TFrmConParcReformuladas::visualizacaoLista() = anterior;
        return textos;
    }
    void restauraImpressao()
    {
        TFrmConParcReformuladas::impressaoCarta() = m_carta;
        TFrmRelReformulacao2::impressaoDireta() = m_direta;
    }

    TFrmConParcReformuladas* t = nullptr;
    std::vector<zv::receber::CartaParaImprimir> cartas;
    QList<QStringList> duplicatas;
    TFrmConParcReformuladas::ImpressaoCarta m_carta;
    std::function<void(zv::rel::Relatorio&)> m_direta;
};

TEST_F(ConsultaReformulacoes, ReprintsLetterOneWithItsThreeNewInstalmentsAndTheirDuplicates)
{
    abre();
    escolhe(u("ANA CLIENTE"));
    EXPECT_EQ(t->EdtConsulta->text(), u("10"));
    ASSERT_EQ(t->DBGrid2->rowCount(), 1); // letter 3 lies outside the period
    EXPECT_EQ(t->DBGrid2->item(0, 0)->text(), u("1"));
    ASSERT_EQ(t->DBGrid1->rowCount(), 2);
    EXPECT_EQ(t->DBGrid1->item(0, 3)->text(), u("60,00"));
    foto(t, u("FrmConParcReformuladas.png"));

    capturaImpressao();
    // The answer is queued before the click, because the question about the duplicates comes up
    // while the click is still being handled.
    mensagens().responde({true});
    clica(t->BtnImprimir);
    restauraImpressao();
    ASSERT_EQ(cartas.size(), 1u);
    EXPECT_EQ(cartas[0].nrCarta, 1);
    EXPECT_EQ(cartas[0].titulo, u("A (o)  10 - ANA CLIENTE"));
    const QStringList& l = cartas[0].linhas;
    // Whole lines are compared, blanks included, because the letter is plain text whose columns
    // line up by padding.
    EXPECT_TRUE(l.contains(u("000001-1") + QString(15, u' ') + u("10/03/2026") + QString(18, u' ') + u("33,34")));
    EXPECT_TRUE(l.contains(u("000001-3") + QString(15, u' ') + u("09/05/2026") + QString(18, u' ') + u("33,33")));
    EXPECT_TRUE(l.contains(u("Total --->") + QString(42, u' ') + u("100,00")));
    EXPECT_TRUE(l.contains(u("Obs da carta")));
    EXPECT_EQ(mensagens().ultimo(), u("Deseja imprimir as duplicatas?"));
    ASSERT_EQ(duplicatas.size(), 3);
    EXPECT_TRUE(duplicatas[0].contains(u("000001-1")));
    EXPECT_TRUE(duplicatas[2].contains(u("000001-3")));
}

// A name typed over the chosen person is not that person: "OUTRA PESSOA" typed over ANA CLIENTE
// takes Ana's letters away, so nothing prints under the typed name over her instalments; a listed name
// typed in another case is chosen again when the box is left, and her letter and duplicates name her.
TEST_F(ConsultaReformulacoes, ANameTypedOverTheChosenPersonPrintsUnderNoOtherName)
{
    abre();
    escolhe(u("ANA CLIENTE"));
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    // Name, code and letter grid must stay in step: once the typed name is no longer the chosen
    // person, code and grid are emptied, and with no letter left the print button ends in the
    // message.
    digitaSobre(t->CmbConsulta, u("OUTRA PESSOA"));
    EXPECT_EQ(t->CmbConsulta->currentText(), u("OUTRA PESSOA"));
    EXPECT_TRUE(t->EdtConsulta->text().isEmpty());
    EXPECT_EQ(t->DBGrid2->rowCount(), 0);
    capturaImpressao();
    clicaComMouse(t->BtnImprimir);
    EXPECT_TRUE(cartas.empty());
    EXPECT_TRUE(duplicatas.isEmpty());
    EXPECT_EQ(mensagens().ultimo(), u("Você deverá selecionar uma carta para impressão!"));

    digitaSobre(t->CmbConsulta, u("ana cliente"));
    mensagens().responde({true});
    clicaComMouse(t->BtnImprimir);
    restauraImpressao();
    EXPECT_EQ(t->EdtConsulta->text(), u("10"));
    ASSERT_EQ(cartas.size(), 1u);
    EXPECT_EQ(cartas[0].titulo, u("A (o)  10 - ANA CLIENTE"));
    ASSERT_EQ(duplicatas.size(), 3);
    // The name is stored as "Ana Cliente" and listed in capitals, so either form is accepted on a
    // duplicate.
    for (const QStringList& d : duplicatas) {
        EXPECT_TRUE(d.join(QLatin1Char('|')).contains(u("ANA CLIENTE"), Qt::CaseInsensitive)) << d.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(d.join(QLatin1Char('|')).contains(u("OUTRA PESSOA")));
    }

    // A code typed in its box and not yet looked up leaves no letter of the person before; left,
    // the box lists its own person's letters.
    t->EdtConsulta->selectAll();
    // Typing 20 empties the name and the letters first; the Tab key then leaves the box and starts
    // the lookup that brings letter 2.
    digita(t->EdtConsulta, u("20"));
    EXPECT_TRUE(t->CmbConsulta->currentText().isEmpty());
    EXPECT_EQ(t->DBGrid2->rowCount(), 0);
    tecla(t->EdtConsulta, Qt::Key_Tab);
    EXPECT_EQ(t->CmbConsulta->currentText(), u("FORNECEDOR SUL"));
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    EXPECT_EQ(t->DBGrid2->item(0, 0)->text(), u("2"));
}

TEST_F(ConsultaReformulacoes, PayablesLetterReprintsItsNewInstalmentsOfKindA)
{
    const auto doc = documentoDaCarta(db(), 2, 20);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->dsStatus, u("A"));
    ASSERT_EQ(doc->parcelas.size(), 2);
    EXPECT_EQ(doc->total().formata(2, false), u("90,00"));
    // A duplicate carries both levels: valorFatura is the whole document, 45,00 + 45,00 = 90,00,
    // while nrOrdem names the single instalment, 000002-2.
    const auto dups = duplicatasCarta(*doc, 20, u("FORNECEDOR SUL"), kDataCartaConsulta, QDate(2026, 3, 16));
    ASSERT_EQ(dups.size(), 2);
    EXPECT_EQ(dups[1].numeroFatura, u("000002"));
    EXPECT_EQ(dups[1].valorFatura.formata(2, false), u("90,00"));
    EXPECT_EQ(dups[1].nrOrdem, u("000002-2"));
    EXPECT_EQ(dups[1].emissao, kDataCartaConsulta);
    // Number and person must match together: letter 2 exists but belongs to supplier 20, so
    // customer 10 gets nothing.
    EXPECT_FALSE(documentoDaCarta(db(), 2, 10).has_value());
}

TEST_F(ConsultaReformulacoes, FindByTypedNumberAndUnknownNumber)
{
    abre();
    capturaImpressao();
    auto anterior = TFrmConParcReformuladas::pedeTexto();
    // A click on BtnLocalizar uses up one answer. 99 is no letter; "0.0-0/1" loses its punctuation
    // and becomes 0001, letter 1. A further click would need a further answer, since front()
    // requires a queue that is not empty.
    std::deque<QString> respostas{u("99"), u("0.0-0/1")};
    TFrmConParcReformuladas::pedeTexto() = [&](QWidget*, const QString&, const QString&) -> std::optional<QString> {
        QString r = respostas.front();
        respostas.pop_front();
        return r;
    };
    clica(t->BtnLocalizar);
    EXPECT_EQ(mensagens().ultimo(), u("Carta não encontrada!"));
    EXPECT_TRUE(t->EdtConsulta->text().isEmpty());
    EXPECT_TRUE(t->CmbConsulta->currentText().isEmpty());

    mensagens().responde({false});
    clica(t->BtnLocalizar);
    TFrmConParcReformuladas::pedeTexto() = anterior;
    restauraImpressao();
    EXPECT_EQ(t->EdtConsulta->text(), u("10"));
    ASSERT_EQ(cartas.size(), 1u);
    EXPECT_EQ(cartas[0].nrCarta, 1);
    EXPECT_TRUE(duplicatas.isEmpty());

    // Leading zeros do not count, so 000042 is 42; a text of punctuation alone leaves no digit and
    // gives no number, not 0.
    EXPECT_EQ(numeroCartaDigitado(u("000042")), 42);
    EXPECT_FALSE(numeroCartaDigitado(u("./-")).has_value());
}

// "1O" (a letter for the zero) is no letter number: "Carta não encontrada!", never letter 1.
TEST_F(ConsultaReformulacoes, NumeroComLetraNaoAchaOutraCarta)
{
    abre();
    capturaImpressao();
    auto anterior = TFrmConParcReformuladas::pedeTexto();
    TFrmConParcReformuladas::pedeTexto() = [](QWidget*, const QString&, const QString&) -> std::optional<QString> {
        // If letters were dropped as the punctuation of "0.0-0/1" is, this text would read as 1
        // and letter 1 would print.
        return u("1O");
    };
    clica(t->BtnLocalizar);
    TFrmConParcReformuladas::pedeTexto() = anterior;
    restauraImpressao();
    EXPECT_EQ(mensagens().ultimo(), u("Carta não encontrada!"));
    EXPECT_TRUE(cartas.empty());
}

// An order and a payable of one number and date: the renegotiated instalment is listed once, under
// the launch of the letter's side.
TEST_F(ConsultaReformulacoes, ListaNaoRepeteAParcelaSobLancamentoDeOutroLado)
{
    // Number, customer and date equal those of order 000005; the status A tells them apart. A
    // match on number and customer alone would list 000005-1/1 twice.
    insere(u("Lancto"), {{"dsLancamento", u("000005")}, {"cdPessoa", 10}, {"dsStatus", u("A")}, {"dtEmissao", QDate(2026, 2, 1)},
                         {"vlValor", dinheiro("70")}});
    const zv::rel::Dados d = listaReformulacoes(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList reformulado;
    for (int i = 0; i < d.quantidade(); ++i)
        if (d.valor(i, u("nrCarta")).toInt() > 0)
            reformulado << d.valor(i, u("dslancamento")).toString() + u("/") + d.valor(i, u("dsstatus")).toString();
    // 000010 shows an empty status because the fixture stores no launch for it.
    EXPECT_EQ(reformulado, (QStringList{u("000005/F"), u("000006/F"), u("000010/")}));
}

// abre() chooses no person, so no letter is listed and the click has to end in the message.
TEST_F(ConsultaReformulacoes, PrintWithoutALetterIsRefused)
{
    abre();
    clica(t->BtnImprimir);
    EXPECT_EQ(mensagens().ultimo(), u("Você deverá selecionar uma carta para impressão!"));
}

TEST_F(ConsultaReformulacoes, ListLabelsOnlyTheDocumentsTheLettersCreatedAsResults)
{
    const zv::rel::Dados d = listaReformulacoes(db(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    QStringList resultado, reformulado;
    // A row with a letter number above 0 is an old instalment; the others belong to the documents
    // the letters created.
    for (int i = 0; i < d.quantidade(); ++i) {
        const QString chave = d.valor(i, u("dslancamento")).toString() + u("/") + d.valor(i, u("dsDocumento")).toString();
        (d.valor(i, u("nrCarta")).toInt() > 0 ? reformulado : resultado) << chave;
    }
    EXPECT_EQ(reformulado, (QStringList{u("000005/000005-1/1"), u("000006/000006-1/1"), u("000010/NF10-1/1")}));
    EXPECT_EQ(resultado, (QStringList{u("000001/000001-1"), u("000001/000001-2"), u("000001/000001-3"),
                                      u("000002/000002-1"), u("000002/000002-2")}));

    abre();
    const QStringList textos = listaCartas(u("RelListaReformulacao.png"));
    EXPECT_TRUE(textos.contains(u("Lista das Reformulações do financeiro")));
    // The headings count launches, not instalments: 000001 and 000002 give two although they hold
    // five instalments, and 000005, 000006 and 000010 give three.
    EXPECT_EQ(textos.count(u("Documento resultado da reformulação")), 2);
    EXPECT_EQ(textos.count(u("Documento Reformulado")), 3);
    EXPECT_FALSE(textos.contains(u("000777")));
}

// The list also prints the cash lines of the renegotiated launches made in the period, the last
// day whole, each with the instalments its launch still holds, under the launch it belongs to:
// order 000005 of letter 1 kept its partly paid instalment (25,00), whose receipt came on the
// evening of the period's last day; a receipt before the period and the cash line of a launch no
// letter renegotiated are left out.
TEST_F(ConsultaReformulacoes, ListPrintsTheCashLinesOfTheRenegotiatedLaunches)
{
    insere(u("Parcela"), {{"dsLancamento", u("000005")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"nrParcelas", 1},
                          {"dsDocumento", u("000005-1/1")}, {"vlValor", dinheiro("25")}, {"vlAcrescimo", dinheiro("0")},
                          {"vlDesconto", dinheiro("0")}, {"vlAmortizado", dinheiro("25")}, {"dtVencimento", QDate(2026, 3, 1)},
                          {"dtPagamento", kDataCartaConsulta}});
    // Stores a receipt with its day in dtData and the full moment in dtDataHora; both come from
    // one value, so they cannot disagree.
    const auto caixa = [this](const char* lancamento, const char* status, const QDateTime& momento, const char* valor) {
        insere(u("Caixa"), {{"dsLancamento", u(lancamento)}, {"cdPessoa", 10}, {"dsStatus", u(status)}, {"cdPessoa_1", 7},
                            {"dtData", momento.date()}, {"dtDataHora", momento}, {"vlValor", dinheiro(valor)},
                            {"dsDeb_Cred", u("C")}, {"dsExtenso", u("Dinheiro")}, {"dsCaixa", u("Recebimento de Contas")}});
    };
    // 18:30 is later than midnight of 31/03, so a period end taken as the start of that day would
    // lose this line.
    caixa("000005", "F", QDateTime(QDate(2026, 3, 31), QTime(18, 30)), "25,00");
    caixa("000005", "F", QDateTime(QDate(2026, 2, 28), QTime(9, 0)), "10,00");
    caixa("000777", "B", QDateTime(QDate(2026, 3, 20), QTime(9, 0)), "12,00");

    abre();
    const QStringList textos = listaCartas(u("RelListaReformulacaoCaixa.png"));
    // Three launches of the letters and the cash line, each a renegotiated launch; two results.
    EXPECT_EQ(textos.count(u("Documento Reformulado")), 4);
    EXPECT_EQ(textos.count(u("Documento resultado da reformulação")), 2);
    // The cash line's day as its emission, its instalment's value, the launch it belongs to.
    EXPECT_EQ(textos.count(u("31/03/2026")), 1);
    EXPECT_EQ(textos.count(u("25,00")), 2); // heading and instalment
    // count() matches whole texts, so 000005-1/1 does not add to it: the number stands once for
    // the letter's launch and once for the cash line.
    EXPECT_EQ(textos.count(u("000005")), 2);
    EXPECT_FALSE(textos.contains(u("28/02/2026")));
    EXPECT_FALSE(textos.contains(u("20/03/2026")));
    EXPECT_FALSE(textos.contains(u("000777")));
}

TEST_F(ConsultaReformulacoes, OpensFromTheMenuItem)
{
    // The menu items are registered with nothing behind them first, so that registraTelas() has to
    // supply what CriaTela() opens. The same is done at the end, so that this test's registration
    // does not stay behind for others.
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::registraTelas();
    QWidget* tela = CriaTela(u("miConsParReformuladas"), nullptr);
    ASSERT_NE(qobject_cast<TFrmConParcReformuladas*>(tela), nullptr);
    EXPECT_EQ(tela->windowTitle(), u("Consulta reformulação de parcelas."));
    delete tela;
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::retiraGanchos();
}

} // namespace
