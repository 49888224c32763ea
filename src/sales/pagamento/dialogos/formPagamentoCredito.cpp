/*
 * Pays part of the sale with the customer's credit, in one of two ways chosen by the store's
 * setting when the clerk confirms. The automatic way compares the value with the customer's total
 * balance and records no documents. The selective way asks for launch numbers in a loop, adds up
 * their balances and records which credits are used and for how much. The numbers already launched
 * sit in a static list shared by all instances of the dialog, so it outlives each one and is
 * emptied at the start of a selective entry or when a zero value is confirmed.
 */
#include "sales/pagamento/dialogos/formPagamentoCredito.h"
#include "platform/core/NumeroDigitado.h"

#include "frame/session/EstadoLogin.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/dialogos/LojaPagamento.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QLineEdit>

namespace zv::vendas {

namespace {

constexpr int EntradasCreditos = 50;

// The list is created with its 50 empty slots in place; a slot counts as free while its launch
// number is empty.
QList<QPair<QString, QString>>& entradasCreditos()
{
    static QList<QPair<QString, QString>> a(EntradasCreditos);
    return a;
}

// The guard lives until the message closes, so it covers the whole time the message is on screen.
void avisoCredito(const QString& texto, zv::Mensagens::Tipo tipo = zv::Mensagens::Tipo::Aviso)
{
    zv::SemEnterParaTab semEnter;
    zv::mensagens().mostra(tipo, texto, QStringLiteral("Atenção"));
}

} // namespace

TfrmPagamentoCredito::TfrmPagamentoCredito(QWidget* pai)
    : TDialogoValorPagamento(pai, "frmPagamentoCredito", QStringLiteral("Pagamento com Crédito"), "ppmPagCredito",
                             QStringLiteral("Valor do crédito"))
{
}

// Slots are filled from the front, so the first empty one ends the search.
bool TfrmPagamentoCredito::credito_ja_lancado(const QString& lancamento)
{
    for (const auto& e : entradasCreditos()) {
        if (e.first.isEmpty())
            return false;
        if (e.first == lancamento)
            return true;
    }
    return false;
}

// Takes the first free slot; when all 50 are taken the list stays as it is.
void TfrmPagamentoCredito::guarda_na_array_de_creditos(const QString& lancamento, const QString& valor)
{
    for (auto& e : entradasCreditos())
        if (e.first.isEmpty()) {
            e = {lancamento, valor};
            return;
        }
}

// Blanks the slots but keeps their number, which matters because guarda_na_array_de_creditos only
// writes into existing slots and never appends.
void TfrmPagamentoCredito::limpar_array_creditos() { entradasCreditos().fill({}); }

QList<QPair<QString, QString>> TfrmPagamentoCredito::arrayDeCreditos() { return entradasCreditos(); }

// Returns a reference to the stored function, so assigning to it changes the prompt for later
// entries too.
TfrmPagamentoCredito::PedeLancamento& TfrmPagamentoCredito::pedeLancamento()
{
    static PedeLancamento pede = [](QWidget* pai) {
        return zv::pedeTextoNaTela(pai, QStringLiteral("Referenciamento do Crédito"),
                                   QStringLiteral("Digite o número do lançamento de crédito:"));
    };
    return pede;
}

void TfrmPagamentoCredito::executaConfirma()
{
    const auto valor = leValor(edtValor);
    if (!valor)
        return;
    if (*valor > restaAPagar() + pagamentoAtual()->credito.valor)
        return recusa(QStringLiteral("O valor é maior que o que resta a pagar!"));
    if (*valor < zv::Currency())
        return recusa(QStringLiteral("O valor deve ser maior ou igual a zero"));
    // Confirming zero removes the credit from the payment: the value, its list of credits and the
    // launched numbers are cleared together so none of them outlives the others.
    if (valor->ehZero()) {
        pagamentoAtual()->addPagamentoEmCredito(zv::Currency());
        pagamentoAtual()->credito.listaDeCredito.clear();
        limpar_array_creditos();
        accept();
        return;
    }
    const int cdCliente = pagamentoAtual()->codigoDestinatario.toInt();
    const QString modo = EstadoLogin().usoCreditoVenda.trimmed().toUpper();
    if (modo == QLatin1String("N") || modo == QLatin1String("D"))
        creditoSeletivo(*valor, cdCliente);
    else
        creditoAutomatico(*valor, cdCliente);
}

// A balance equal to the value is enough. When it falls short, the payment is not touched, the box
// goes back to 0,00 and the dialog stays open.
void TfrmPagamentoCredito::creditoAutomatico(zv::Currency valor, int cdCliente)
{
    const zv::Currency saldo = lojapagamento::saldoCredito(cdCliente);
    if (saldo >= valor) {
        pagamentoAtual()->addPagamentoEmCredito(valor);
        // Which documents are spent is the save's business: this entry names none.
        pagamentoAtual()->credito.listaDeCredito.clear();
        accept();
        return;
    }
    avisoCredito(QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ ") + textoValorPagamento(saldo),
                 zv::Mensagens::Tipo::Informacao);
    edtValor->setText(QStringLiteral("0,00"));
    foca(edtValor);
}

// The loop ends when the launched balances reach the value or the clerk declines another credit.
// For a value of 100,00 with credits of 70,00 and 50,00, the first is used whole, the second gives
// 30,00 with usouTotal false, and soma ends at 120,00, so the box is set to 100,00.
void TfrmPagamentoCredito::creditoSeletivo(zv::Currency valor, int cdCliente)
{
    limpar_array_creditos();
    zv::Currency soma;
    QList<TCredito> creditos;
    for (;;) {
        QString numero;
        {
            zv::SemEnterParaTab semEnter;
            numero = pedeLancamento()(this).value_or(QString());
        }
        const auto achado = lojapagamento::creditoDoLancamento(cdCliente, numero);
        // A repeated number goes straight back to the prompt, so its balance is not added twice.
        if (achado && credito_ja_lancado(numero)) {
            avisoCredito(QStringLiteral("O crédito referente ao lançamento: ") + numero
                         + QStringLiteral(" já está sendo usado!"));
            continue;
        }
        if (achado) {
            TCredito c;
            c.lancamento = numero;
            c.documento = achado->documento;
            c.vencimento = achado->vencimento;
            if (valor - soma >= achado->saldo) {
                c.valor = achado->saldo;
                c.usouTotal = true;
            } else {
                c.valor = valor - soma;
                c.usouTotal = false;
            }
            guarda_na_array_de_creditos(numero, textoValorPagamento(achado->saldo));
            creditos.append(c);
            // The full balance is added, not the part used, so soma may pass the value; c.valor
            // holds what is really taken.
            soma += achado->saldo;
        } else {
            avisoCredito(QStringLiteral("Crédito não localizado."));
            foca(edtValor);
        }
        if (soma >= valor) {
            edtValor->setText(textoValorPagamento(valor));
            break;
        }
        bool outro = false;
        {
            zv::SemEnterParaTab semEnter;
            outro = zv::mensagens().pergunta(QStringLiteral("Crédito lançado: R$ ") + textoValorPagamento(soma)
                                                 + QStringLiteral("\rDeseja lançar outro crédito?"),
                                             QStringLiteral("Confirmação"));
        }
        // Stopping early lowers the payment to what was launched: 70,00 launched for a value of
        // 100,00 leaves 70,00 in the box.
        if (!outro) {
            edtValor->setText(textoValorPagamento(soma));
            break;
        }
    }
    // With nothing launched the dialog stays open and the credit already in the payment is kept.
    if (soma.ehZero())
        return;
    // The box shows the sum of the credits just launched, as the screen wrote it.
    pagamentoAtual()->addPagamentoEmCredito(zv::moedaDigitada(edtValor->text(), QStringLiteral("Valor")));
    // The credits of this entry replace those of an earlier one (the save spends exactly these).
    pagamentoAtual()->credito.listaDeCredito = creditos;
    accept();
}

} // namespace zv::vendas

#include "moc_formPagamentoCredito.cpp"
