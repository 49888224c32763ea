// Discounts of the sale screen: the whole-sale discount, item discount and price, the supervisor
// release, the commission, and the customer credit rules before payment.
#include "sales/saida/FrmSaidas.h"

#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "sales/liberacao/FrmCancelamentoVenda.h"
#include "sales/liberacao/FrmLiberaVendas.h"
#include "sales/liberacao/PermissaoVenda.h"
#include "sales/saida/RegrasSaida.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace zv::vendas {

namespace {
// The operator's limit and the percentages read from the boxes go through the same four-place
// conversion, so the two are compared on one scale and not as raw doubles.
zv::Currency maximoDesconto() { return zv::Currency::paraQuatroCasas(EstadoLogin().dsPorcDesconto); }
zv::Currency percentual(const QString& texto) { return zv::Currency::paraQuatroCasas(numeroSaida(texto)); }
} // namespace

bool TFrmSaidas::operadorTem(const QString& tag) const
{
    return possui_Permissao(tag, EstadoLogin().cdUsuario) == QLatin1String("S");
}

void TFrmSaidas::EdtDescontoEnter()
{
    // Kind 0 leaves the boxes as they are. For the other kinds, entering the box also lifts the
    // read-only state that concedeDescontoItem may have put on the discount and the total.
    if (tipo() < 1)
        return;
    EdtDesconto->setEnabled(true);
    EdtDesconto->setReadOnly(false);
    EdtTotal->setReadOnly(false);
}

void TFrmSaidas::focaDesconto()
{
    EdtDesconto->setFocus(Qt::OtherFocusReason);
    EdtDesconto->selectAll();
}

void TFrmSaidas::EdtDescontoExit()
{
    // The typed text must reach the model first: mostraItens rewrites the edits from the model, so
    // without this read the new percentage would be overwritten.
    leTotais();
    itens.percentualParaTotal();
    mostraItens();
}

void TFrmSaidas::EdtTotalExit()
{
    // The mirror of EdtDescontoExit: here the typed total rules and the percentage is worked out
    // from it. The base handler runs before the model reads the edits.
    TFrmMdMovimento::EdtTotalExit();
    leTotais();
    itens.totalParaPercentual();
    mostraItens();
}

void TFrmSaidas::EdtDescUnitExit()
{
    // Only a percentage the clerk typed is applied, and once: the one the price exit worked out is
    // already in the price, and the box is left again when the supervisor's grant moves the focus.
    if (!EdtDescUnit->isModified())
        return;
    // Writing the text back clears the box's modified flag, which is what keeps a second exit from
    // applying the same percentage again.
    const double u = numeroDoCampo(EdtDescUnit);
    EdtDescUnit->setText(textoSaida(u, 2));
    // Off the item's own price: over a price already lowered the discount given would be more than
    // the one shown and checked against the limit.
    const double p = produtoAtual() && m_precoItem != 0 ? m_precoItem : numeroDoCampo(EdtPreco);
    // With an item price of 100,00, a typed 10 gives 90,00 and a later 20 gives 80,00, not the
    // 72,00 that 20% off the lowered price would give. The text set here is not marked as
    // modified, so leaving the price box afterwards asks for no second grant.
    EdtPreco->setText(textoSaida(p - p * u / 100, itens.casasPreco));
    if (tipo() > 1)
        return;
    // The price is already lowered when the grant is asked for; recusaDescontoItem is what puts it
    // back. The percentage checked is the one shown in the box, at two places.
    const AutorizacaoDesconto a =
        autorizacaoDesconto(percentual(EdtDescUnit->text()), maximoDesconto(), operadorTem(TagDescontoDentro),
                            operadorTem(TagDescontoAcima));
    if (a != AutorizacaoDesconto::Nenhuma) {
        // Any value other than "0" makes descontoEmLiberacao report the item's discount instead of
        // the whole sale's.
        vFlag = QStringLiteral("1");
        PedeAutorizacaoDesconto();
    }
}

void TFrmSaidas::EdtPrecoExit()
{
    if (itens.casasPreco == 0)
        itens.casasPreco = 2;
    // Only a price the clerk typed asks for a grant: the item's own, or one the discount worked out
    // (and had granted when it was given), asks nothing when the box is left again.
    const bool digitado = EdtPreco->isModified();
    EdtPreco->setText(textoSaida(numeroDoCampo(EdtPreco), itens.casasPreco));
    double d = 0;
    if (const loja::ProdutoListado* p = produtoAtual()) {
        // The discount is measured against the list price of the table in use: a list price of
        // 50,00 and a typed 45,00 give 10. A price above the list gives a negative figure, which
        // asks for no grant, and a list price of 0 leaves it at 0 and avoids the division.
        const double lista = itens.tabela == QLatin1String("V") ? p->vlPreco : p->Valor;
        if (lista != 0)
            d = zv::Currency::paraQuatroCasas((1 - numeroDoCampo(EdtPreco) / lista) * 100).paraDouble();
    }
    EdtDescUnit->setText(textoSaida(d, 3));
    if (digitado && tipo() <= 1 && d > 0 && percentual(EdtQtd->text()) > zv::Currency()) {
        const AutorizacaoDesconto a = autorizacaoDesconto(zv::Currency::paraQuatroCasas(d), maximoDesconto(),
                                                          operadorTem(TagDescontoDentro), operadorTem(TagDescontoAcima));
        if (a != AutorizacaoDesconto::Nenhuma) {
            vFlag = QStringLiteral("2");
            PedeAutorizacaoDesconto();
        }
    }
    TFormPrincipal::ProcessaMsg();
}

void TFrmSaidas::EdtComissaoExit()
{
    if (EdtComissao->text().trimmed().isEmpty())
        EdtComissao->setText(QStringLiteral("0"));
    EdtComissao->setText(textoSaida(numeroDoCampo(EdtComissao), 2));
    // The commission is the last box of the item, so leaving it is what adds the line.
    EnviaProdutos();
}

void TFrmSaidas::PedeAutorizacaoDesconto()
{
    // A discount equal to the limit still counts as within it.
    const bool dentro = maximoDesconto() >= percentual(EdtDescUnit->text()) || tipo() > 1;
    pedeLiberacao(dentro ? bannerDesconto(AutorizacaoDesconto::Dentro) : bannerDesconto(AutorizacaoDesconto::Acima));
}

void TFrmSaidas::pedeLiberacao(const QString& banner)
{
    TFormPrincipal::TipoLiberacaoTexto = QStringLiteral("0");
    std::unique_ptr<TFrmCancelamentoVenda> d(new TFrmCancelamentoVenda(this));
    // The dialog must know the sale before it runs. Its return value is not used here: the outcome
    // comes back through the concede and recusa methods.
    d->defineVenda(this);
    d->lblBanner->setText(banner);
    executaDialogo()(d.get());
}

void TFrmSaidas::DistribuiDesconto()
{
    leTotais();
    itens.distribuiDesconto(descontoEditavel());
    mostraItens();
}

void TFrmSaidas::anularDesconto()
{
    leTotais();
    itens.anularDesconto();
    mostraItens();
}

void TFrmSaidas::FocarCampoComissao() { EdtComissao->setFocus(); }

QString TFrmSaidas::descontoEmLiberacao() const
{
    return vFlag == QLatin1String("0") ? EdtDesconto->text() : EdtDescUnit->text();
}

QString TFrmSaidas::totalEmLiberacao() const { return EdtTotal->text(); }

TLogEvento& TFrmSaidas::eventoPendente()
{
    // Created on first use; the reference returned is valid until logEvento is reset or replaced.
    if (!logEvento)
        logEvento.emplace();
    return *logEvento;
}

void TFrmSaidas::concedeDescontoTotal()
{
    leTotais();
    itens.concedeDescontoTotal();
    mostraItens();
}

void TFrmSaidas::concedeDescontoItem()
{
    // The line is added on both paths: at once, or when the commission box that gets the focus
    // here is left.
    if (EdtComissao->isVisible() && !EdtComissao->isReadOnly()) {
        FocarCampoComissao();
    } else {
        EnviaProdutos();
        EdtCodigo->setFocus();
    }
    // With a whole-sale discount already given, both boxes are locked so that neither figure is
    // retyped after the item's grant.
    if (numeroSaida(EdtDesconto->text()) > 0) {
        EdtDesconto->setReadOnly(true);
        EdtTotal->setReadOnly(true);
    }
}

void TFrmSaidas::recusaDescontoTotal()
{
    anularDesconto();
    EdtCodigo->setFocus();
}

void TFrmSaidas::recusaDescontoItem()
{
    // The item stays selected without its discount, and the clerk goes on from the quantity.
    EdtDescUnit->setText(QStringLiteral("0,00"));
    if (const loja::ProdutoListado* p = produtoAtual())
        EdtPreco->setText(textoSaida(p->vlPreco, 2));
    EdtQtd->selectAll();
    EdtQtd->setFocus();
}

bool TFrmSaidas::usuarioSemRestrincoesFinanceiras(double valorAFaturar, int codigoDestinatario)
{
    const int t = tipo();
    // Only kinds 0 and 1 with an amount to bill are tested; the rest pass without reading any
    // rule.
    if (t >= 2 || valorAFaturar == 0)
        return true;
    const RegrasCredito regras = leRegrasCredito();
    if (!regras.algumaAtiva())
        return true;
    if (t == 0 && regras.testaFinanceiroPrevenda == QLatin1String("1"))
        return true;
    const zv::Currency valor = zv::Currency::paraQuatroCasas(valorAFaturar);
    const PosicaoCredito p = avaliaCredito(codigoDestinatario, valor, regras, zv::db::Relogio::dataExecucao());
    if (!p.bloqueado)
        return true;
    try {
        TFormPrincipal::ProcessaMsg();
        TFrmLiberaVendas f(this);
        f.EdtCliente->setText((QString::number(codigoDestinatario) + QStringLiteral(" | ") + EdtCliente->text()).toUpper());
        f.EdtLimiteCredito->setText(p.limite.formata(2));
        f.EdtChPre->setText(p.chequesPre.formata(2));
        f.EdtAVencer->setText(p.aVencer.formata(2));
        // The balance owed is what falls due plus the post-dated cheques: 300,00 and 200,00 show
        // 500,00. Returned cheques and overdue instalments have boxes of their own and are not
        // added in.
        f.EdtSaldoDevedor->setText((p.aVencer + p.chequesPre).formata(2));
        f.EdtChDevolvido->setText(p.devolvidos.formata(2));
        f.EdtParcelaAtraso->setText(p.emAtraso.formata(2));
        f.EdtAFaturar->setText(valor.formata(2));
        executaDialogo()(&f);
        return f.permissaoLiberada;
    } catch (const std::exception&) {
        // A failure while the release is shown counts as a refusal, so the sale does not go on
        // without a grant.
        return false;
    }
}

} // namespace zv::vendas
