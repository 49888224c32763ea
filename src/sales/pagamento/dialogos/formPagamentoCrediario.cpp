/*
 * Collects the terms of a store-credit payment and hands them to the current payment, whose
 * store-credit part works out the instalments. The constructor asks the database for the
 * customer's due type and the store's branch and flag, and from these picks one of two layouts: a
 * single number of days, or twelve day offsets. That choice, kept in m_dozeDias, also decides
 * which overload of addPagamentoEmCrediario the confirmation calls. Confirmation checks the fields
 * one at a time and writes to the payment only after the last check passes, so a refused entry
 * leaves the earlier store-credit part untouched.
 */
#include "sales/pagamento/dialogos/formPagamentoCrediario.h"

#include "domain/comum/Dominio.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/dialogos/LojaPagamento.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zv::vendas {

namespace {

// Gives nothing for empty text, non-digits or a number too large for int, so callers can tell a
// missing number from a typed zero.
std::optional<int> inteiroDigitado(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

} // namespace

TfrmPagamentoCrediario::TfrmPagamentoCrediario(QWidget* pai, int codigo)
    : TDialogoValorPagamento(pai, "frmPagamentoCrediario", QStringLiteral("Pagamento com Crediário"), "ppmCrediario",
                             QStringLiteral("Valor")),
      codigoCliente(codigo)
{
    auto* lp = new QLabel(QStringLiteral("Nº parcelas"), this);
    edtNumParcelas = new QLineEdit(QStringLiteral("1"), this);
    edtNumParcelas->setObjectName(QStringLiteral("edtNumParcelas"));
    edtNumParcelas->setMaxLength(3);
    // Digits only; other keys are dropped without a sound.
    edtNumParcelas->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtNumParcelas));
    lp->setBuddy(edtNumParcelas);
    edtNumParcelas->installEventFilter(this);
    lblVencimento = new QLabel(QStringLiteral("Vencimento"), this);
    lblVencimento->setObjectName(QStringLiteral("lblVencimento"));
    edtVencimento = new QLineEdit(this);
    edtVencimento->setObjectName(QStringLiteral("edtVencimento"));
    edtVencimento->setMaxLength(2);
    AplicaFiltro(edtVencimento, Filtro::SoDigito);
    lblVencimento->setBuddy(edtVencimento);
    lblDias = new QLabel(QStringLiteral("Dias"), this);
    lblDias->setObjectName(QStringLiteral("lblDias"));
    auto* lc = new QLabel(QStringLiteral("Tipo de cobrança"), this);
    cbxTipoCobranca = new QComboBox(this);
    cbxTipoCobranca->setObjectName(QStringLiteral("cbxTipoCobranca"));
    cbxTipoCobranca->setMinimumWidth(260);
    lc->setBuddy(cbxTipoCobranca);

    corpo->addWidget(lp, 0, 1);
    corpo->addWidget(edtNumParcelas, 1, 1);
    corpo->addWidget(lblVencimento, 0, 2);
    corpo->addWidget(edtVencimento, 1, 2);
    corpo->addWidget(lblDias, 1, 3);
    corpo->addWidget(lc, 2, 0, 1, 4);
    corpo->addWidget(cbxTipoCobranca, 3, 0, 1, 4);
    auto* dias = new QGridLayout;
    // Two rows of six boxes, preset to 30, 40, 50 and so on up to 140 days; box 7 (i = 6) opens
    // the second row. They start hidden and are shown only in twelve-day mode.
    for (int i = 0; i < 12; ++i) {
        auto* e = new QLineEdit(QString::number(30 + 10 * i), this);
        e->setObjectName(QStringLiteral("edtNumDias%1").arg(i + 1));
        e->setMaxLength(3);
        e->setAlignment(Qt::AlignCenter);
        e->setMaximumWidth(48);
        AplicaFiltro(e, Filtro::SoDigito);
        e->hide();
        dias->addWidget(e, i / 6, i % 6);
        edtNumDias[i] = e;
    }
    corpo->addLayout(dias, 4, 0, 1, 4);
    setTabOrder(edtValor, edtNumParcelas);
    setTabOrder(edtNumParcelas, edtVencimento);
    setTabOrder(edtVencimento, cbxTipoCobranca);

    cbxTipoCobranca->addItems(lojapagamento::tiposCobranca());
    // Qt selects the first item when a combo box is filled; clearing it forces the clerk to
    // choose, since the confirmation refuses index -1.
    cbxTipoCobranca->setCurrentIndex(-1);
    int dia1 = 0;
    int dia2 = 0;
    // This object serves only to run the queries; the payment being edited is reached through
    // pagamentoAtual().
    const TPagamentoEmCrediario consulta(zv::dominio::conexao());
    const QString tipo = consulta.getTipoVencimento(codigoCliente, dia1, dia2);
    m_ramo = consulta.getRamoAtividade();
    // Either condition alone turns on the twelve offsets, but m_ramo is kept apart because
    // edtNumParcelasExit reacts to the branch only.
    m_dozeDias = m_ramo == QLatin1String("D") || consulta.getFlagEmpresa() == QLatin1String("KORVANEX");
    if (m_dozeDias) {
        edtVencimento->hide();
        lblVencimento->hide();
        for (QLineEdit* e : edtNumDias)
            e->show();
    } else {
        // A due type that is not a number is treated as type 1, which asks for days.
        bool numero = false;
        int t = tipo.toInt(&numero);
        if (!numero)
            t = 1;
        // Only types 1 and 3 use a number of days. For the others the field is disabled, and the
        // confirmation then skips it and passes 0 days.
        const bool comDias = t == 1 || t == 3;
        for (QWidget* w : {static_cast<QWidget*>(lblVencimento), static_cast<QWidget*>(edtVencimento),
                           static_cast<QWidget*>(lblDias)})
            w->setEnabled(comDias);
        // The wider limit has to be set before the text below: QLineEdit cuts text to its maximum
        // length, so 120 would become 12.
        if (m_ramo == QLatin1String("H"))
            edtVencimento->setMaxLength(3);
        // A customer without a stored day (0) gets 30 as the starting value.
        if (comDias)
            edtVencimento->setText(QString::number(dia1 == 0 ? 30 : dia1));
    }
}

void TfrmPagamentoCrediario::saiuDoCampo(QLineEdit* campo)
{
    if (campo == edtNumParcelas)
        edtNumParcelasExit();
    else
        TDialogoValorPagamento::saiuDoCampo(campo);
}

// Enables as many day boxes as there are instalments: with 3 typed, boxes 1 to 3 are enabled and 4
// to 12 disabled. An unreadable count is taken as 1, while a count outside 1 to 12 leaves the
// boxes as they were. Disabled boxes keep their text, which the confirmation still reads.
void TfrmPagamentoCrediario::edtNumParcelasExit()
{
    if (m_ramo != QLatin1String("D"))
        return;
    const int n = inteiroDigitado(edtNumParcelas->text()).value_or(1);
    if (n < 1 || n > 12)
        return;
    edtNumDias[0]->setEnabled(true);
    for (int i = 1; i < 12; ++i)
        edtNumDias[i]->setEnabled(i < n);
}

void TfrmPagamentoCrediario::executaConfirma()
{
    const auto aviso = [](const QString& texto) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, texto, QStringLiteral("Atenção"));
    };
    if (cbxTipoCobranca->currentIndex() < 0) {
        aviso(QStringLiteral("Selecione um tipo de cobrança."));
        cbxTipoCobranca->setFocus();
        return;
    }
    const auto valor = leValor(edtValor);
    if (!valor)
        return;
    // The store-credit part already entered is added back, so reopening the dialog to change it is
    // not limited by its own earlier value.
    if (*valor > restaAPagar() + pagamentoAtual()->crediario.valor)
        return recusa(QStringLiteral("O valor é maior que o que resta a pagar!"));
    const auto parcelas = inteiroDigitado(edtNumParcelas->text());
    const auto recusaCampo = [&](QLineEdit* campo, const QString& texto) {
        aviso(texto);
        foca(campo);
    };
    if (!parcelas)
        return recusaCampo(edtNumParcelas, QStringLiteral("Número de parcelas inválido!"));
    if (*parcelas <= 0)
        return recusaCampo(edtNumParcelas, QStringLiteral("O número de parcelas deve ser maior que zero!"));
    // The limit comes from MaximoParcelas, but the message spells out 127, so the two must be
    // changed together.
    if (*parcelas > TPagamentoEmCrediario::MaximoParcelas)
        return recusaCampo(edtNumParcelas, QStringLiteral("O número de parcelas deve ser no máximo 127!"));
    int dias = 0;
    // Both tests are needed: twelve-day mode hides this field without disabling it, and due types
    // without days disable it without hiding it. In either case dias stays 0.
    if (edtVencimento->isEnabled() && !edtVencimento->isHidden()) {
        const auto d = inteiroDigitado(edtVencimento->text());
        if (!d)
            return recusaCampo(edtVencimento, QStringLiteral("Número de dias para o vencimento, inválido!"));
        if (*d <= 0)
            return recusaCampo(edtVencimento, QStringLiteral("O número de dias para o vencimento deve ser maior que zero!"));
        dias = *d;
    }
    const QString item = cbxTipoCobranca->currentText();
    bool numero = false;
    // Items hold the code and the description separated by a bar: "3|Boleto" gives codigo 3 and
    // descricao "Boleto". A code that is not a number becomes -1 and the entry still goes ahead.
    int codigo = PegaCampo(item, QStringLiteral("|"), 1).toInt(&numero);
    if (!numero)
        codigo = -1;
    const QString descricao = PegaCampo(item, QStringLiteral("|"), 2);
    if (m_dozeDias) {
        DiasVencimento prazos{};
        // All twelve boxes must hold a number, even when there are fewer instalments; the first
        // that doesn't stops the confirmation and gets the focus.
        for (int i = 0; i < 12; ++i) {
            const auto d = inteiroDigitado(edtNumDias[i]->text());
            if (!d)
                return recusaCampo(edtNumDias[i], QStringLiteral("Número de dias da %1ª parcela inválido!").arg(i + 1));
            prazos[i] = *d;
        }
        pagamentoAtual()->addPagamentoEmCrediario(codigoCliente, *valor, *parcelas, prazos, codigo, descricao);
    } else {
        pagamentoAtual()->addPagamentoEmCrediario(codigoCliente, *valor, *parcelas, dias, codigo, descricao);
    }
    accept();
}

} // namespace zv::vendas

#include "moc_formPagamentoCrediario.cpp"
