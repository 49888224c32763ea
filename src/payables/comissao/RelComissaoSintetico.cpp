/*
 * Prints one line per salesperson, taking only code, name and sales from the query and working out
 * returns, difference and commission itself. Before the layout, QRMdRelBeforePrint loads returns
 * and rates into two hashes keyed by salesperson code; the calculated fields and their totals then
 * go through linha(), which looks up both hashes and hands the arithmetic to calculaLinha(). The
 * hashes must be filled before a calculated cell is evaluated, otherwise it would show zero
 * returns and commission.
 */
#include "payables/comissao/RelComissaoSintetico.h"

#include "payables/comissao/DevolucoesComissao.h"
#include "payables/comissao/RegistroComissao.h"

using namespace zv::rel;

TFrmRelComissaoSintetico::TFrmRelComissaoSintetico(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelComissaoSintetico"));
    setWindowTitle(QStringLiteral("Resumo das Vendas"));
    QRMdRel.titulo = QStringLiteral("Resumo das Vendas");
    QRLblTitulo->texto = QStringLiteral("Resumo das Vendas ");
    // Fills both dates at construction; they are read again only before printing, so a caller that
    // changes them in between changes the returns that are deducted.
    zv::pagar::periodoPaginaVendedor(DtInicial, DtFinal);
    const double l = QRMdRel.larguraUtil();

    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    titulos.nome = QStringLiteral("QRBandTitulos");
    QrlDados = &titulos.texto(0, 0.5, l, 5, QString()).negrito().chamado(QStringLiteral("QrlDados"));
    const struct {
        const char* titulo;
        const char* letra;
        double x, largura;
    } cols[] = {{"Código", "", 0, 16},           {"Vendedor", "", 18, 62},        {"R$ Valor Vendas", "A", 82, 27},
                {"R$ Devoluções", "B", 111, 27}, {"R$ Diferença", "A - B", 140, 27}, {"R$ Comissão", "", 169, l - 169}};
    for (const auto& c : cols) {
        Elemento& t = titulos.texto(c.x, 11, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.x > 80)
            t.aDireita();
        if (*c.letra)
            titulos.texto(c.x, 6, c.largura, 5, QString::fromLatin1(c.letra)).negrito().aDireita();
    }
    titulos.linha(0, 16.5, l, 16.5);

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRGroup1");
    det.campo(0, 0, 16, 5, QStringLiteral("cdComissao")).chamado(QStringLiteral("QRExpr1"));
    det.campo(18, 0, 62, 5, QStringLiteral("nmPessoa")).comQuebra().chamado(QStringLiteral("QRDBText2")); // the whole name
    det.campo(82, 0, 27, 5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBText3"));
    const QString mascara = QStringLiteral("#,##0.00");
    // The function runs per record through this object, so the hashes are read at layout time and
    // not when the band is built.
    QrlVlDevolucao = &det.calculado(111, 0, 27, 5, [this](const Registro& r) { return QVariant(linha(r).devolucoes.paraDouble()); })
                          .comMascara(mascara).aDireita().chamado(QStringLiteral("QrlVlDevolucao"));
    QrlDiferenca = &det.calculado(140, 0, 27, 5, [this](const Registro& r) { return QVariant(linha(r).diferenca.paraDouble()); })
                        .comMascara(mascara).aDireita().chamado(QStringLiteral("QrlDiferenca"));
    QrlComissao = &det.calculado(169, 0, l - 169, 5, [this](const Registro& r) { return QVariant(linha(r).comissao.paraDouble()); })
                       .comMascara(mascara).aDireita().chamado(QStringLiteral("QrlComissao"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.nome = QStringLiteral("QRBand3");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(18, 1.5, 40, 5, QStringLiteral("Totais R$")).negrito();
    resumo.total(82, 1.5, 27, 5, Agregado::Soma, QStringLiteral("vlValor")).emMoeda().comMascara(mascara).negrito().aDireita()
        .chamado(QStringLiteral("QrlTotVendas"));
    resumo.total(111, 1.5, 27, 5, Agregado::Soma, [this](const Registro& r) { return QVariant(linha(r).devolucoes.paraDouble()); })
        .emMoeda().comMascara(mascara).negrito().aDireita().chamado(QStringLiteral("QrlTotDevolucoes"));
    resumo.total(140, 1.5, 27, 5, Agregado::Soma, [this](const Registro& r) { return QVariant(linha(r).diferenca.paraDouble()); })
        .emMoeda().comMascara(mascara).negrito().aDireita().chamado(QStringLiteral("QrlTotDiferenca"));
    // Sums the same per-line results that the detail shows, so the commission total adds amounts
    // already rounded and floored at zero instead of applying a rate to the grand total.
    resumo.total(169, 1.5, l - 169, 5, Agregado::Soma, [this](const Registro& r) { return QVariant(linha(r).comissao.paraDouble()); })
        .emMoeda().comMascara(mascara).negrito().aDireita().chamado(QStringLiteral("QrlTotComissao"));
}

TFrmRelComissaoSintetico::Linha TFrmRelComissaoSintetico::calculaLinha(zv::Currency vendas, zv::Currency devolucoes,
                                                                      double percentual)
{
    Linha l;
    l.vendas = vendas;
    l.devolucoes = devolucoes;
    // Keeps its sign: sales of 100 and returns of 150 print -50.
    l.diferenca = vendas - devolucoes;
    // The rate is a percentage, not a fraction: sales of 1000, returns of 200 and a rate of 2.5
    // give 800 × 2.5 / 100 = 20.00.
    const zv::Currency comissao = zv::Currency::arredondaCasas(l.diferenca.paraDouble() * percentual / 100, 2);
    // A negative result becomes zero, so -50 at 3 % yields 0 and not -1.50.
    l.comissao = comissao < zv::Currency{} ? zv::Currency{} : comissao;
    return l;
}

TFrmRelComissaoSintetico::Linha TFrmRelComissaoSintetico::linha(const Registro& r) const
{
    const int codigo = r.valor(QStringLiteral("cdComissao")).toInt();
    // A code absent from a hash yields the default value: no returns, or a rate of 0 and so no
    // commission.
    return calculaLinha(zv::Currency::deVariant(r.valor(QStringLiteral("vlValor"))), m_devolucoes.value(codigo),
                        m_percentuais.value(codigo));
}

void TFrmRelComissaoSintetico::QRMdRelBeforePrint()
{
    const Dados& d = QRMdRel.dados();
    QList<int> codigos;
    // A negative index means there is no cdComissao column; the loop is then skipped and the code
    // list stays empty.
    const int col = d.coluna(QStringLiteral("cdComissao"));
    for (int i = 0; col >= 0 && i < d.quantidade(); ++i)
        if (!codigos.contains(d.valor(i, col).toInt()))
            codigos << d.valor(i, col).toInt();
    m_devolucoes = zv::pagar::devolucoesPorVendedor(db(), DtInicial, DtFinal);
    m_percentuais = zv::pagar::comissoesPessoas(db(), codigos);
}

#include "moc_RelComissaoSintetico.cpp"
