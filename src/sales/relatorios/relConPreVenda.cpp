/*
 * Lays out a list of pre-sales in groups, each with a header, item rows and a footer, followed by
 * a summary. The constructor creates the bands and installs two before-print handlers;
 * agrupaPorCliente and semItens then alter that layout and can be combined in either order, since
 * they touch different elements. During layout the handlers take codes from the current row, look
 * up names, amounts and notes through the database and write them into elements shared by the
 * groups.
 */
#include "sales/relatorios/relConPreVenda.h"

#include "frame/session/CasasDecimais.h"
#include "platform/text/Utf8.h"
#include "sales/relatorios/LojaRelatorios.h"

using namespace zv::rel;

namespace zv::vendas {

namespace {

constexpr double kL = 4.5; // mm per line

} // namespace

TFrmrelConPreVenda::TFrmrelConPreVenda(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmrelConPreVenda"));
    setWindowTitle(u8("Relatório de consulta de pré-vendas"));
    QRMdRel.titulo = u8("Relatório de consulta de pré-vendas");

    // These titles stand above the first line of the group header, not above the item rows, so
    // their positions follow the cells of QRGroup.
    QRBandTitulos = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
    Banda& t = *QRBandTitulos;
    t.texto(0, 0.5, 20, kL, u8("Pré-ven/Orç")).negrito();
    t.texto(23, 0.5, 18, kL, QStringLiteral("Data")).negrito();
    t.texto(42, 0.5, 13, kL, u8("Código")).negrito();
    Elemento* tituloCliente = &t.texto(56, 0.5, 49, kL, QStringLiteral("Cliente")).negrito();
    Elemento* tituloCidade = &t.texto(106, 0.5, 35, kL, u8("Endereço-UF")).negrito();
    Elemento* tituloVenda = &t.texto(142, 0.5, 18, kL, u8("N° Venda")).negrito();
    Elemento* tituloVendedor = &t.texto(161, 0.5, 20, kL, QStringLiteral("Vendedor")).negrito();
    QRLabelValor = &t.texto(176, 0.5, 20, kL, QStringLiteral("Valor")).negrito().aDireita().chamado(QStringLiteral("QRLabelValor"));
    // Hidden because it overlaps the salesman's title, which runs from 161 to 181 mm while this
    // one starts at 176. semItens makes the room and then shows it.
    QRLabelValor->visivel = false;

    m_grupo = &QRMdRel.grupo(u8("Lançamento"));
    // Two text lines plus 2 mm, 11 mm in all: the pre-sale's line, a rule at 5.5, the item titles
    // from 6 to 10.5 and a second rule at 10.8.
    QRGroup = &m_grupo->cabecalho(2 * kL + 2);
    Banda& g = *QRGroup;
    g.nome = QStringLiteral("QRGroup");
    QRExpr1 = &g.campo(0, 0.5, 20, kL, u8("Lançamento")).comMascara(QStringLiteral("0000000")).negrito().chamado(QStringLiteral("QRExpr1"));
    QreReferencia = &g.campo(23, 0.5, 18, kL, QStringLiteral("Data")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QreReferencia"));
    g.campo(42, 0.5, 13, kL, QStringLiteral("cdCliente")).chamado(QStringLiteral("QRExpr2"));
    QRExpr3 = &g.campo(56, 0.5, 49, kL, QStringLiteral("Cliente")).chamado(QStringLiteral("QRExpr3"));
    Elemento* cidade = &g.calculado(106, 0.5, 35, kL, [](const Registro& r) {
                             return QVariant(r.valor(QStringLiteral("dsCidade")).toString() + QLatin1Char('-')
                                             + r.valor(QStringLiteral("dsUF")).toString());
                         }).chamado(QStringLiteral("QRExpr4"));
    Elemento* venda = &g.campo(142, 0.5, 18, kL, QStringLiteral("dsLancamento_1")).chamado(QStringLiteral("QRExpr5"));
    QrLTpCliente = &g.texto(161, 0.5, 35, kL, {}).chamado(QStringLiteral("QrLTpCliente"));
    // Each pair moves as one column. The order must match the positions listed in semItens, which
    // are applied by index.
    m_colunas = {{tituloCliente, QRExpr3}, {tituloCidade, cidade}, {tituloVenda, venda}, {tituloVendedor, QrLTpCliente}};
    // The customer's and the salesman's whole names wrap, the item titles below them moving down.
    g.quebraEmpurrando(*QRExpr3);
    g.quebraEmpurrando(*QrLTpCliente);
    qrlValor = &g.texto(176, 0.5, 20, kL, {}).aDireita().chamado(QStringLiteral("qrlValor"));
    qrlValor->visivel = false;
    // The item titles and their two rules are collected here so that semItens can hide them
    // together; an element added to this second line belongs in the list too.
    m_linha2 << &g.linha(0, kL + 1, 196, kL + 1).chamado(QStringLiteral("QRShape2"))
             << &g.texto(0, kL + 1.5, 20, kL, u8("Código")).negrito()
             << &g.texto(21, kL + 1.5, 90, kL, u8("Descrição")).negrito()
             << &g.texto(112, kL + 1.5, 25, kL, u8("Preço")).negrito().aDireita()
             << &g.texto(138, kL + 1.5, 25, kL, QStringLiteral("Quantidade")).negrito().aDireita()
             << &g.texto(164, kL + 1.5, 32, kL, QStringLiteral("Valor")).negrito().aDireita()
             << &g.linha(0, 2 * kL + 1.8, 196, 2 * kL + 1.8).chamado(QStringLiteral("QRShape3"));
    QrlProfissional = &g.texto(55, kL + 1.5, 56, kL, {}).chamado(QStringLiteral("QrlProfissional"));
    // Both calls fill elements of this same band, so they have to run before it prints. The lambda
    // holds this, so the form must outlive the layout.
    g.antesDeImprimir = [this](Banda&, const Registro& r) {
        QRGroupBeforePrint(r);
        QRExpr3Print(r);
        return true;
    };

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, kL);
    Banda& d = *QRBand1;
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 20, kL, QStringLiteral("Codigo")).comMascara(QStringLiteral("0000000"));
    // Long descriptions wrap here, so an item row can need more than its nominal 4.5 mm.
    d.campo(21, 0, 90, kL, u8("Descriçao")).comQuebra();
    d.campo(112, 0, 25, kL, u8("Preço")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    d.campo(138, 0, 25, kL, QStringLiteral("Quantd")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(164, 0, 32, kL, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();

    qrGroupFooter = &m_grupo->rodape(2 * kL + 2);
    Banda& f = *qrGroupFooter;
    f.nome = QStringLiteral("qrGroupFooter");
    f.texto(0, 0.5, 10, kL, QStringLiteral("Obs:")).negrito();
    QRMemo1 = &f.texto(10, 0.5, 120, kL, {}).chamado(QStringLiteral("QRMemo1"));
    f.texto(0, kL + 1, 10, kL, QStringLiteral("Ref.:")).negrito().visivel = false;
    qrlblRef = &f.texto(10, kL + 1, 60, kL, {}).chamado(QStringLiteral("qrlblRef"));
    // The reference is still filled for each footer but stays hidden, as does its "Ref.:" caption.
    qrlblRef->visivel = false;
    f.texto(140, 0.5, 20, kL, QStringLiteral("Total ->")).negrito();
    f.total(164, 0.5, 32, kL, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprTotal"));
    qrlPagamento = &f.texto(70, kL + 1, 126, kL, QStringLiteral("Forma Pagamento:")).chamado(QStringLiteral("qrlPagamento"));
    // The observation prints every line it has, the reference and the payment below it moving down.
    f.quebraEmpurrando(*QRMemo1);
    f.antesDeImprimir = [this](Banda&, const Registro& r) {
        qrGroupFooterBeforePrint(r);
        return true;
    };

    QRBandResumo = &QRMdRel.banda(TipoBanda::Resumo, 2 * kL);
    Banda& s = *QRBandResumo;
    QRLabelListados = &s.texto(0, 1, 22, kL, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLabelListados"));
    QRExprListados = &s.total(22, 1, 20, kL, Agregado::Contagem, u8("Lançamento")).chamado(QStringLiteral("QRExprListados"));
    QRLabelTotal = &s.texto(120, 1, 40, kL, QStringLiteral("Valor total -->")).negrito().aDireita().chamado(QStringLiteral("QRLabelTotal"));
    // This sums the rows of the whole list, whereas the total in qrGroupFooter covers one group.
    s.total(161, 1, 35, kL, Agregado::Soma, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRExprValorTotal"));
}

void TFrmrelConPreVenda::agrupaPorCliente()
{
    // By the customer's code: two customers of one name stay apart (the rows come by name, then code).
    m_grupo->coluna = QStringLiteral("cdCliente");
    QRExpr1->visivel = false;
    QreReferencia->visivel = false;
}

// Turns the finished layout into one line per group. Nothing here restores the item view, so a
// form that has been through this needs to be created anew to print items.
void TFrmrelConPreVenda::semItens()
{
    QRBand1->visivel = false;
    for (Elemento* e : m_linha2)
        e->visivel = false;
    qrGroupFooter->visivel = false;
    QRLabelListados->visivel = false;
    QRExprListados->visivel = false;
    // 5.5 mm is the height at which the first rule of the item titles stood, so the header ends
    // where that hidden second line began.
    QRGroup->altura = kL + 1;
    // The professional stands on the second line, which is gone: printed, it would fall on the
    // next pre-sale's line.
    QrlProfissional->visivel = false;
    // The stored total takes the line's end: the columns before it narrow so that a long
    // salesman's name does not cover it.
    const struct { double x, largura; } posicoes[] = {{56, 41}, {98, 28}, {127, 15}, {143, 31}};
    // The new columns end at 97, 126, 142 and 174 mm, each leaving 1 mm before the next, and the
    // value takes 175 to 196. The array has four entries, so m_colunas must not grow without it.
    for (int i = 0; i < m_colunas.size(); ++i)
        for (Elemento* e : {m_colunas[i].first, m_colunas[i].second})
            e->ret = QRectF(posicoes[i].x, e->ret.y(), posicoes[i].largura, e->ret.height());
    qrlValor->ret = QRectF(175, qrlValor->ret.y(), 21, qrlValor->ret.height());
    QRLabelValor->ret = QRectF(175, QRLabelValor->ret.y(), 21, QRLabelValor->ret.height());
    qrlValor->visivel = true;
    QRLabelValor->visivel = true;
    QRLabelTotal->texto = QStringLiteral("Valor ->");
}

void TFrmrelConPreVenda::QRExpr3Print(const Registro& r)
{
    // The elements are reused from group to group, so both texts are written on each call; without
    // the empty string, a pre-sale with no professional would show the previous one's.
    QrLTpCliente->texto = relatorios::loja::nomePessoa(db(), r.valor(QStringLiteral("cdPessoa")));
    const QString profissional = r.valor(QStringLiteral("cdProfissional")).toString().trimmed();
    QrlProfissional->texto = profissional.isEmpty()
        ? QString()
        : QStringLiteral("Profissional --> ") + relatorios::loja::nomePessoa(db(), profissional);
}

void TFrmrelConPreVenda::QRGroupBeforePrint(const Registro& r)
{
    // By customer without items the rows stand for a customer, not a pre-sale (their number is 0):
    // the line shows the sum of the customer's rows, the figures the summary adds up.
    if (r.valor(u8("Lançamento")).toInt() == 0 && r.dados()) {
        const zv::rel::Dados& d = *r.dados();
        const QVariant cliente = r.valor(QStringLiteral("cdCliente"));
        zv::Currency soma;
        // The scan starts at the current row and stops at the first other customer, so a
        // customer's rows must be adjacent. Rows of 100.00 and 50.00 for one customer show 150.00.
        for (int i = r.linha(); i < d.quantidade() && d.valor(i, QStringLiteral("cdCliente")) == cliente; ++i)
            soma += zv::Currency::deVariant(d.valor(i, QStringLiteral("valor")));
        qrlValor->texto = soma.formata(2);
        return;
    }
    // This lookup runs for each numbered pre-sale even while qrlValor is hidden, so it costs time
    // in the item view as well.
    qrlValor->texto = relatorios::loja::valorOrcamento(db(), r.valor(u8("Lançamento"))).formata(2);
}

void TFrmrelConPreVenda::qrGroupFooterBeforePrint(const Registro& r)
{
    // Note and reference come from one lookup by the pre-sale number of the row handed to the
    // footer. Assigning both each time replaces the previous group's texts.
    const auto obs = relatorios::loja::observacaoOrcamento(db(), r.valor(u8("Lançamento")));
    QRMemo1->texto = obs.dsMemo;
    qrlblRef->texto = obs.dsReferencia;
}

} // namespace zv::vendas

#include "moc_relConPreVenda.cpp"
