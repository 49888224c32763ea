/*
 * Sums the cash rows of till operators over a period and prints one band of amounts for each. A
 * table of rules ties a value label to its filters; somasOperador runs one query per rule and
 * stores the amount under that label. The totals add amounts by label, and the printed band finds
 * its elements by the same labels, so a label must be spelled alike, case included, in the rules,
 * the totals and the column lists. The form runs its queries while it is built; printing only
 * reads those sums and accumulates the grand total, which QRMdRelBeforePrint clears first.
 */
#include "cash/resumos/ResumoOperador.h"

#include "cash/resumos/Pontilhado.h"
#include "cash/caixa/LancamentosCaixa.h"
#include "frame/session/CodigoOperador.h"
#include "platform/db/Consulta.h"

#include <QStringList>

using namespace zv::rel;
using zv::Currency;

namespace zv::caixa {

namespace {

// The further filters of a line.
enum class FiltroResumo {
    Nenhum,           // credit and debit alike
    Credito,          // dsDeb_Cred "C"
    RetaguardaVenda,  // "C", status "E", flag set (the back-office sale)
    Nota,             // "C", flag null or status "F"
    NotaCredito,      // "C", status "E", flag null
    NaoCancelado,     // "C", status other than "Y" (a null status does not match)
    Cancelado,        // "C", status "Y"
};

// One rule is one SUM query: the category must be in `categorias`, the means in `meios` when there
// are any, and the filter must hold. `categorias` may not be empty, since its IN condition is
// written in each case.
struct Regra {
    const char* nome;
    QStringList meios;      // empty: any
    QStringList categorias;
    FiltroResumo filtro;
};

// These texts are compared with dsCaixa and dsExtenso exactly as written, so accents and spelling
// must match the stored rows.
const QString VdP = QStringLiteral("Venda de Produtos");
const QString SR = QStringLiteral("Sinal Revelação");
const QString RdC = QStringLiteral("Recebimento de Contas");
const QString Din = QStringLiteral("Dinheiro");

// RetaguardaVenda and Nota split the sales of one means without counting a row twice. A credited
// cash sale with status "E" and the flag set goes to QrlDinheiro; with a null flag, or with status
// "F", it goes to QrlDinheiroN; with the flag set and status "Y" it goes to neither. Keep the two
// filters exclusive when changing one, because parcelaGeral adds both sides.
const QList<Regra>& regras()
{
    // Built on the first call and kept, so the references handed out stay valid for the rest of
    // the program.
    static const QList<Regra> r{
        {"QrlAbertura", {}, {QStringLiteral("Abertura")}, FiltroResumo::Nenhum},
        {"QrlSuprimento", {Din}, {QStringLiteral("Suprimento Zivavideze"), QStringLiteral("Suprimento")}, FiltroResumo::Credito},
        {"QrlSangriaD", {Din}, {QStringLiteral("Sangria Zivavideze"), QStringLiteral("Sangria")}, FiltroResumo::Nenhum},
        {"QrlSangriaC", {QStringLiteral("Cheque")}, {QStringLiteral("Sangria Zivavideze"), QStringLiteral("Sangria")}, FiltroResumo::Nenhum},
        {"QrlDinheiro", {Din}, {VdP, SR}, FiltroResumo::RetaguardaVenda},
        {"QrlChVista", {QStringLiteral("Ch a Vista")}, {VdP}, FiltroResumo::RetaguardaVenda},
        {"QrlChPrazo", {QStringLiteral("Ch a Prazo")}, {VdP}, FiltroResumo::RetaguardaVenda},
        {"QrlVendPrazo", {QStringLiteral("Vend Prazo")}, {VdP}, FiltroResumo::RetaguardaVenda},
        {"QrlTickets", {QStringLiteral("Credito"), QStringLiteral("Ticket")}, {VdP, SR}, FiltroResumo::RetaguardaVenda},
        {"QrlCartao", {QStringLiteral("Cartão")}, {VdP, RdC}, FiltroResumo::Credito},
        {"qrlRecarga", {Din}, {QStringLiteral("Recarga Telefone")}, FiltroResumo::Credito},
        {"QRLDepBancario", {QStringLiteral("Depóst Bancário")}, {VdP, SR}, FiltroResumo::RetaguardaVenda},
        {"QrlDinheiroN", {Din}, {VdP, SR}, FiltroResumo::Nota},
        {"QrlChVistaN", {QStringLiteral("Ch a Vista")}, {VdP}, FiltroResumo::Nota},
        {"QrlChPrazoN", {QStringLiteral("Ch a Prazo")}, {VdP}, FiltroResumo::Nota},
        {"QrlVendPrazoN", {QStringLiteral("Vend Prazo")}, {VdP, RdC}, FiltroResumo::Nota},
        {"QrlCreditoNotaMarpo", {QStringLiteral("Credito")}, {VdP}, FiltroResumo::NotaCredito},
        {"QRLDepBancarioN", {QStringLiteral("Depóst Bancário")}, {VdP, SR}, FiltroResumo::Nota},
        {"QrlTransito", {QStringLiteral("Trânsito"), QStringLiteral("Gar/Sucata")}, {VdP}, FiltroResumo::Credito},
        {"QrlRecebDin", {Din}, {RdC}, FiltroResumo::Credito},
        {"QrlrecebChAVista", {QStringLiteral("Ch a Vista")}, {RdC}, FiltroResumo::Credito},
        {"QrlrecebChPrazo", {QStringLiteral("Ch a Prazo")}, {RdC}, FiltroResumo::Credito},
        {"QrlRecebCredito", {QStringLiteral("Credito")}, {RdC}, FiltroResumo::NaoCancelado},
        {"QrlDeposito", {QStringLiteral("Depóst Bancário"), QStringLiteral("Depóst Cartão")}, {RdC}, FiltroResumo::Credito},
        {"QrlDupbanco", {QStringLiteral("Dupl Banco")}, {VdP, RdC}, FiltroResumo::Credito},
        {"QrlCreditoMarpo", {QStringLiteral("Credito")}, {RdC, SR}, FiltroResumo::Cancelado},
    };
    return r;
}

// Each text starts with " AND" because soma appends it to a WHERE clause that already has
// conditions. The values are constants, so nothing here needs binding.
QString condicao(FiltroResumo f)
{
    switch (f) {
    case FiltroResumo::Nenhum: return {};
    case FiltroResumo::Credito: return QStringLiteral(" AND dsDeb_Cred = 'C'");
    case FiltroResumo::RetaguardaVenda: return QStringLiteral(" AND dsDeb_Cred = 'C' AND dsStatus = 'E' AND dsFlag IS NOT NULL");
    // The parentheses keep the OR inside this condition; without them, rows with status "F" would
    // match whatever their operator, day or category.
    case FiltroResumo::Nota: return QStringLiteral(" AND dsDeb_Cred = 'C' AND (dsFlag IS NULL OR dsStatus = 'F')");
    case FiltroResumo::NotaCredito: return QStringLiteral(" AND dsDeb_Cred = 'C' AND dsStatus = 'E' AND dsFlag IS NULL");
    case FiltroResumo::NaoCancelado: return QStringLiteral(" AND dsDeb_Cred = 'C' AND dsStatus <> 'Y'");
    case FiltroResumo::Cancelado: return QStringLiteral(" AND dsDeb_Cred = 'C' AND dsStatus = 'Y'");
    }
    return {};
}

// Builds the query from the rule and then binds it. For QrlSangriaD that means two category marks,
// cat0 and cat1, one means mark, meio0, and no further filter.
Currency soma(const QSqlDatabase& db, const Regra& r, int cdOperador, const QDate& inicio, const QDate& fim)
{
    QString sql = QStringLiteral("SELECT COALESCE(SUM(vlValor), 0) FROM Caixa WHERE cdPessoa_1 = :CDPESSOA"
                                 " AND dtData >= :DATA1 AND dtData <= :DATA2 AND dsCaixa ")
                  + zv::db::marcasIn(QStringLiteral("cat"), r.categorias.size());
    // A rule without means gets no condition on dsExtenso, so QrlAbertura also counts rows where
    // that column is null.
    if (!r.meios.isEmpty())
        sql += QStringLiteral(" AND dsExtenso ") + zv::db::marcasIn(QStringLiteral("meio"), r.meios.size());
    sql += condicao(r.filtro);
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("CDPESSOA"), cdOperador).param(QStringLiteral("DATA1"), inicio).param(QStringLiteral("DATA2"), fim);
    // The names bound here, prefix plus an index from 0, must be the ones marcasIn wrote for the
    // same prefix and size.
    for (int i = 0; i < r.categorias.size(); ++i)
        q.param(QStringLiteral("cat") + QString::number(i), r.categorias[i]);
    for (int i = 0; i < r.meios.size(); ++i)
        q.param(QStringLiteral("meio") + QString::number(i), r.meios[i]);
    q.executa();
    // COALESCE already turns a sum over no rows into 0; the empty amount only covers a query that
    // yields no row at all.
    return q.proxima() ? Currency::deVariant(q.valor(0)).arredondaFormatado(2) : Currency();
}

// Adds amounts by label through SomasOperador::valor. A label that is not in the table adds an
// empty amount and raises no error, so a misspelling here would only show as a total that is too
// low.
Currency somaDe(const SomasOperador& s, std::initializer_list<const char*> nomes)
{
    Currency t;
    for (const char* n : nomes)
        t += s.valor(n);
    return t;
}

} // namespace

// Only asks whether rows exist. Direction, status and means play no part, so an operator whose
// lines all come to zero still gets a band.
QList<OperadorResumo> operadoresResumo(const QSqlDatabase& db, int cdOperador, const QDate& inicio, const QDate& fim)
{
    const QStringList categorias{VdP,
                                 QStringLiteral("Abertura"),
                                 QStringLiteral("Sangria Zivavideze"),
                                 QStringLiteral("Sangria"),
                                 RdC,
                                 QStringLiteral("Suprimento"),
                                 QStringLiteral("Suprimento Zivavideze"),
                                 QStringLiteral("Credito"),
                                 QStringLiteral("Dupl Banco"),
                                 QStringLiteral("Recarga Telefone")};
    // The operators the cash list offers: the administrator, who has no person row, by his login.
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT C.cdPessoa_1, COALESCE(P.nmPessoa, ") + expressaoLogin(QStringLiteral("C.cdPessoa_1"))
                               + QStringLiteral(") FROM Caixa C LEFT JOIN Pessoa P ON C.cdPessoa_1 = P.cdPessoa"
                                          " WHERE C.dtData >= :data1 AND C.dtData <= :data2 AND C.cdPessoa_1 = :CD AND C.dsCaixa ")
                               + zv::db::marcasIn(QStringLiteral("c"), categorias.size()));
    // All marks have to be bound before executa, the category ones in the loop below with the
    // prefix "c" given to marcasIn.
    q.param(QStringLiteral("data1"), inicio).param(QStringLiteral("data2"), fim).param(QStringLiteral("CD"), cdOperador);
    for (int i = 0; i < categorias.size(); ++i)
        q.param(QStringLiteral("c") + QString::number(i), categorias[i]);
    q.executa();
    QList<OperadorResumo> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString()});
    return r;
}

// Runs as many queries as there are rules, for one operator. Each label gets an entry even when
// its sum is zero, and the report depends on that: the band is reused, and a missing entry would
// leave the previous operator's amount on the paper.
SomasOperador somasOperador(const QSqlDatabase& db, int cdOperador, const QDate& inicio, const QDate& fim)
{
    SomasOperador s;
    for (const Regra& r : regras())
        s.valores[QString::fromLatin1(r.nome)] = soma(db, r, cdOperador, inicio, fim);
    return s;
}

// Adds the left column without its two withdrawals. With openings 100, supplies 50 and cash sales
// 500, and the rest zero, the total is 650.
Currency SomasOperador::total() const
{
    return somaDe(*this, {"QrlAbertura", "QrlDinheiro", "QRLDepBancario", "QrlChVista", "QrlChPrazo", "QrlVendPrazo",
                          "QrlTickets", "QrlSuprimento", "QrlCartao", "qrlRecarga"});
}

// Only the cash withdrawal is taken off: 650 less a cash withdrawal of 200 gives 450, and a cheque
// withdrawal of 80 changes nothing here.
Currency SomasOperador::total2() const { return total() - valor("QrlSangriaD"); }

// Three lines of the right column are printed but not added: QrlTransito, QrlRecebCredito and
// QrlCreditoMarpo. A line added to linhasDireita does not enter this total by itself.
Currency SomasOperador::totalFora() const
{
    return somaDe(*this, {"QrlDinheiroN", "QRLDepBancarioN", "QrlChVistaN", "QrlChPrazoN", "QrlVendPrazoN", "QrlRecebDin",
                          "QrlrecebChAVista", "QrlDupbanco", "QrlDeposito", "QrlCreditoNotaMarpo", "QrlrecebChPrazo"});
}

// Not the sum of the other two totals. It leaves out QrlVendPrazo, QrlVendPrazoN, QrlDupbanco,
// QrlTransito and QrlCreditoNotaMarpo, takes in QrlRecebCredito and QrlCreditoMarpo, and subtracts
// both withdrawals. With openings 100, supplies 50, cash sales 500 and withdrawals of 200 in cash
// and 80 in cheques, it gives 650 - 280 = 370.
Currency SomasOperador::fechamento() const
{
    return somaDe(*this, {"QrlAbertura", "QrlSuprimento", "QrlDinheiro", "QrlChVista", "QrlChPrazo", "QrlTickets", "QrlCartao",
                          "qrlRecarga", "QRLDepBancario", "QrlDeposito", "QrlDinheiroN", "QRLDepBancarioN", "QrlChVistaN",
                          "QrlChPrazoN", "QrlRecebDin", "QrlrecebChAVista", "QrlrecebChPrazo", "QrlRecebCredito",
                          "QrlCreditoMarpo"})
           - (valor("QrlSangriaD") + valor("QrlSangriaC"));
}

// Each pair is the printed caption, then the value label. The label must be the name of a rule, or
// its amount stays blank in the report. The order here is the print order.
const QList<LinhaResumoOperador>& linhasEsquerda()
{
    static const QList<LinhaResumoOperador> l{
        {"Aberturas", "QrlAbertura"},          {"Suprimento", "QrlSuprimento"},     {"Sangria Dinheiro", "QrlSangriaD"},
        {"Sangria Cheque", "QrlSangriaC"},     {"Dinheiro", "QrlDinheiro"},         {"Cheque a Vista", "QrlChVista"},
        {"Cheque a Prazo", "QrlChPrazo"},      {"Venda a Prazo", "QrlVendPrazo"},   {"Crédito / Ticket", "QrlTickets"},
        {"Cartão", "QrlCartao"},               {"Recarga Telefone", "qrlRecarga"},  {"Depósito Bancário", "QRLDepBancario"}};
    return l;
}

// Follows the same rule as the left column. Captions may resemble those on the left, so tell the
// lines apart by their labels: QrlDeposito here sums receipts, QRLDepBancario there sums sales.
const QList<LinhaResumoOperador>& linhasDireita()
{
    static const QList<LinhaResumoOperador> l{{"Dinheiro/Nota/Marpo100", "QrlDinheiroN"},
                                              {"Cheque a Vista/Nota/Marpo100", "QrlChVistaN"},
                                              {"Cheque a Prazo/Nota/Marpo100", "QrlChPrazoN"},
                                              {"Venda a Prazo/Nota/Marpo100", "QrlVendPrazoN"},
                                              {"Credito/Nota/Marpo", "QrlCreditoNotaMarpo"},
                                              {"Depósito Bancário/Nota/Marpo", "QRLDepBancarioN"},
                                              {"Outros Trânsito e Gar/sucata", "QrlTransito"},
                                              {"Recebimento Dinheiro", "QrlRecebDin"},
                                              {"Recebimento Cheque a Vista", "QrlrecebChAVista"},
                                              {"Recebimento Cheque a Prazo", "QrlrecebChPrazo"},
                                              {"Recebimento Crédito", "QrlRecebCredito"},
                                              {"Depósito bancário", "QrlDeposito"},
                                              {"Dupl Banco", "QrlDupbanco"},
                                              {"Crédito", "QrlCreditoMarpo"}};
    return l;
}

} // namespace zv::caixa

// Works in three steps: collect the rows and sums, lay out the bands with empty value elements,
// and install the callbacks that fill those elements for each printed row.
TFrmRelResumoCaixa::TFrmRelResumoCaixa(const QList<zv::caixa::OperadorResumo>& operadores, const QDate& inicio,
                                       const QDate& fim, bool fechamento, const QSqlDatabase& db, QWidget* parent)
    : TFrmMdRel(parent)
{
    using namespace zv::caixa;
    setObjectName(QStringLiteral("FrmRelResumoCaixa"));
    setWindowTitle(QStringLiteral("Resumo das vendas dos caixas"));
    QRMdRel.titulo = QStringLiteral("Resumo das vendas dos caixas");
    QRLblTitulo->texto = QRMdRel.titulo;

    QList<QVariantList> dados;
    // The "linha" column holds the operator's position, and m_somas grows in the same loop, so row
    // i belongs to m_somas[i]. Skipping an operator in only one of the two would print amounts
    // under the wrong name.
    for (int i = 0; i < operadores.size(); ++i) {
        dados.append({i, codigoOperadorVisivel(operadores[i].cdPessoa), operadores[i].nome});
        // The sums are taken now and the connection is not kept, so printing again from the same
        // form shows the same amounts.
        m_somas << somasOperador(db, operadores[i].cdPessoa, inicio, fim);
    }
    QRMdRel.defineDados(Dados({QStringLiteral("linha"), QStringLiteral("cdPessoa_1"), QStringLiteral("nmPessoa")}, dados));

    const double l = QRMdRel.larguraUtil();
    const QString dia = QStringLiteral("dd/MM/yyyy");
    Banda& cab = QRMdRel.banda(TipoBanda::Titulo, 8);
    QrlPeriodo = &cab.texto(0, 1, l, 5, QStringLiteral("Período: ") + inicio.toString(dia) + QStringLiteral(" a ") + fim.toString(dia))
                      .chamado(QStringLiteral("QrlPeriodo"));

    // Two columns with a gap of 4: with a usable width of 190, w is 93, the right column starts at
    // 97 and ends at 190.
    const double h = 4.5, w = l / 2 - 2;
    Banda& b = QRMdRel.banda(TipoBanda::Detalhe, 10);
    b.nome = QStringLiteral("QRBand1");
    b.texto(0, 1, 20, 5, QStringLiteral("Operador:")).negrito();
    b.campo(21, 1, 15, 5, QStringLiteral("cdPessoa_1")).negrito().chamado(QStringLiteral("QRDBCodigo"));
    b.campo(37, 1, 100, 5, QStringLiteral("nmPessoa")).negrito();
    // One running height per column, since the lists differ in length. Both start at 8, below the
    // operator line.
    double y[2] = {8, 8};
    for (int c = 0; c < 2; ++c) {
        const auto& linhas = c == 0 ? linhasEsquerda() : linhasDireita();
        const double x = c * (w + 4);
        for (const LinhaResumoOperador& r : linhas) {
            b.texto(x, y[c], w * 0.7, h,
                    zv::caixa::comPontilhado(QString::fromUtf8(r.rotulo), w * 0.7, QRMdRel.fontePadrao, QStringLiteral(":")));
            // Created empty and named after the value label; that name is how the callback finds
            // it.
            b.texto(x + w * 0.7, y[c], w * 0.3, h, QString()).aDireita().chamado(QString::fromLatin1(r.nome));
            y[c] += h;
        }
    }
    // The totals go below the longer column. With 12 lines on the left and 14 on the right, the
    // columns end at 62 and 71, so the totals start at 72.
    const double yTotais = std::max(y[0], y[1]) + 1;
    b.texto(0, yTotais, w * 0.7, h, QStringLiteral("Total:")).negrito().chamado(QStringLiteral("z"));
    b.texto(w * 0.7, yTotais, w * 0.3, h, QString()).negrito().aDireita().chamado(QStringLiteral("QrlTotal"));
    // Placed exactly over "Total:" and its value. The visibility loops below show one pair or the
    // other, so the two must not be visible together.
    b.texto(0, yTotais, w * 0.7, h, QStringLiteral("Fech. do caixa (Z):")).negrito().chamado(QStringLiteral("QRLabelFechamento"));
    b.texto(w * 0.7, yTotais, w * 0.3, h, QString()).negrito().aDireita().chamado(QStringLiteral("QrlTotalFechamento"));
    b.texto(0, yTotais + h, w * 0.7, h, QStringLiteral("Total + Aberturas - Sangria Dinheiro")).negrito();
    b.texto(w * 0.7, yTotais + h, w * 0.3, h, QString()).negrito().aDireita().chamado(QStringLiteral("QrlTotal2"));
    b.texto(w + 4, yTotais, w * 0.7, h, QStringLiteral("Total:")).negrito().chamado(QStringLiteral("QRLabelFora"));
    b.texto(w + 4 + w * 0.7, yTotais, w * 0.3, h, QString()).negrito().aDireita().chamado(QStringLiteral("QrlTotalFora"));
    b.linha(0, yTotais + 2 * h + 1.5, l, yTotais + 2 * h + 1.5);
    // The height is known only after the columns are laid out, and it replaces the 10 given when
    // the band was created. With totals at 72 it becomes 84.
    b.altura = yTotais + 2 * h + 3;
    // The closing variant hides both "Total:" pairs. The "Total + Aberturas - Sangria Dinheiro"
    // line is in neither loop and stays in both variants.
    for (const char* n : {"z", "QrlTotal", "QRLabelFora", "QrlTotalFora"})
        b.elemento(QString::fromLatin1(n))->visivel = !fechamento;
    for (const char* n : {"QRLabelFechamento", "QrlTotalFechamento"})
        b.elemento(QString::fromLatin1(n))->visivel = fechamento;

    // Fills the single detail band from the sums of the row about to be printed, so each value
    // text must be set again on each call.
    b.antesDeImprimir = [this](Banda& banda, const Registro& r) {
        const SomasOperador& s = m_somas.at(r.valor(QStringLiteral("linha")).toInt());
        // Elements are looked up by label, and a sum without an element on the band is passed
        // over.
        for (auto it = s.valores.cbegin(); it != s.valores.cend(); ++it)
            if (Elemento* e = banda.elemento(it.key()))
                e->texto = it.value().formata(2, true);
        banda.elemento(QStringLiteral("QrlTotal"))->texto = s.total().formata(2, true);
        banda.elemento(QStringLiteral("QrlTotal2"))->texto = s.total2().formata(2, true);
        // The right total is the one amount shown without the thousands point.
        banda.elemento(QStringLiteral("QrlTotalFora"))->texto = s.totalFora().formata(2, false);
        banda.elemento(QStringLiteral("QrlTotalFechamento"))->texto = s.fechamento().formata(2, true);
        // Adds this operator's share to the grand total as a side effect of printing.
        // QRMdRelBeforePrint has to clear it first, or a second pass over the operators would add
        // to the first.
        m_totalGeral += s.parcelaGeral();
        return true;
    };

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBand2");
    resumo.texto(l - 90, 2, 40, 5, QStringLiteral("Total geral:")).negrito().aDireita().chamado(QStringLiteral("QRLabelGeral"));
    resumo.texto(l - 50, 2, 50, 5, QString()).negrito().aDireita().chamado(QStringLiteral("QrlTotalGeral"));
    // The grand total is built from the totals that the closing variant hides, so it is hidden
    // with them.
    resumo.visivel = !fechamento;
    // The text is set when the band is reached, not here in the constructor, because m_totalGeral
    // is complete only after the detail rows have run.
    resumo.antesDeImprimir = [this](Banda& banda, const Registro&) {
        banda.elemento(QStringLiteral("QrlTotalGeral"))->texto = m_totalGeral.formata(2, true);
        return true;
    };
}

#include "moc_ResumoOperador.cpp"
