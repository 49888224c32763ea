/*
 * Turns what is filled in on the page into stored slips and then into printed ones.
 * btnImprimirClick checks the input and either issues one slip through EmissaoBoleto and previews
 * it, or hands over to GeraCarne, which stores and prints one coupon per open instalment. Both
 * paths store first and lay out afterwards: folha combines the issued slip with the texts still in
 * the page's boxes, so it has to run before the page is reloaded.
 */
#include "slips/proprio/ConfigBoleto.h"

#include "frame/data/LogEventos.h"
#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/report/Relatorio.h"
#include "platform/text/CpfCnpj.h"
#include "platform/ui/Mensagens.h"
#include "slips/proprio/GradeParcelasBoleto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>

using namespace zv::boletos;

// The reference is to one function-local static, so a function assigned through it serves every
// form in the process until another is assigned.
std::function<void(zv::rel::Relatorio&)>& TfrmConfigBoleto::impressaoCarne()
{
    static std::function<void(zv::rel::Relatorio&)> impressao = [](zv::rel::Relatorio& rel) {
        // A new QPrinter per call makes each coupon a print job of its own on the default printer,
        // with no dialog shown here.
        QPrinter impressora(QPrinter::HighResolution);
        rel.imprime(impressora);
    };
    return impressao;
}

void TfrmConfigBoleto::mostraChaves(const BoletoEmitido& b)
{
    edtFatorVenc->setText(b.chaves.fator);
    edtChave->setText(b.chaves.chave);
    edtLinhaDigitavel->setText(b.chaves.linhaDigitavel);
    edtCodBarras->setText(b.chaves.codigoBarras);
    edtDigitoGeral->setText(b.chaves.digitoGeral);
}

FolhaBoleto TfrmConfigBoleto::folha(const BoletoEmitido& b, bool carne) const
{
    FolhaBoleto f;
    f.boleto = b;
    f.carne = carne;
    f.sacado = {CbnmCliente->currentText(), edtEndereco->text(), edtBairro->text(), edtCidade->text(), edtUF->text(),
                edtCep->text(), zv::documento::caracteres(mskCgc->text())};
    // A blank date box prints as today; GeraCarne overwrites dtProcessamento afterwards.
    f.dtDocumento = dataDoCampo(DtDocumento, QDate::currentDate());
    f.dtProcessamento = dataDoCampo(DtProcessamento, QDate::currentDate());
    f.numDocumento = edtNumDoc->text().trimmed();
    const auto& calc = calculoPadrao();
    f.codigoBanco = calc.codigoBancoImpresso(b.conta);
    if (carne) {
        // A coupon names the account's beneficiary ("Cliente" of the account's settings).
        f.cedente = b.conta.nmCliente;
        f.instrucoes = b.conta.Instrucoes + QStringLiteral("\r\nReferente ao(s) documento(s): ") + b.documentos.join(QStringLiteral(", "));
        const int banco = b.conta.cdBanco;
        // Bank 104 uses the booklet form of agency and beneficiary in both fields, bank 1 only in
        // agenciaCedente2; for other banks both fields hold the normal form.
        f.agenciaCedente = banco == 104 ? calc.agenciaCedenteCarne(b.conta) : calc.agenciaCedente(b.conta);
        f.agenciaCedente2 = (banco == 104 || banco == 1) ? calc.agenciaCedenteCarne(b.conta) : f.agenciaCedente;
    } else {
        f.cedente = textoCedente(db());
        f.instrucoes = instrucoesComJurosMulta(b.conta, b.valor, b.vencimento);
        if (!b.documentos.isEmpty())
            f.instrucoes += QStringLiteral("\r\n\r\nRef. Documento(s): ") + b.documentos.join(QStringLiteral(", "));
        f.agenciaCedente = calc.agenciaCedente(b.conta);
        f.agenciaCedente2 = f.agenciaCedente;
    }
    return f;
}

void TfrmConfigBoleto::btnImprimirClick()
{
    if (!CamposObrigatorios(tsSacado))
        return;
    const auto& selecao = grade->selecao();
    if (selecao.quantidade() == 0 && !ckAvulso->isChecked() && !ckCarne->isChecked()) {
        zv::mensagens().avisa(QStringLiteral("Escolha o(s) Documento(s) para gerar o Boleto!!!"));
        return;
    }
    // GeraCarne and the order below dereference m_conta without testing it, so this check has to
    // stay ahead of both.
    if (!m_conta) {
        zv::mensagens().avisa(QStringLiteral("Esse Banco não está disponível para emitir o Boleto!!!"));
        return;
    }
    // With both boxes ticked the booklet wins and no loose slip is issued.
    if (ckCarne->isChecked()) {
        GeraCarne();
    } else {
        PedidoBoleto pedido;
        pedido.conta = *m_conta;
        pedido.cdPessoa = m_cdCliente;
        pedido.avulso = ckAvulso->isChecked();
        pedido.numDocumento = edtNumDoc->text();
        // A blank box goes on as a null date here, unlike in folha, where it becomes today.
        pedido.dtProcessamento = dataDoCampo(DtProcessamento, QDate());
        if (pedido.avulso) {
            if (!ConfereValorCampo(edtValor))
                return;
            pedido.valorAvulso = valorDoCampo(edtValor);
            // Leaving here, before anything is stored or reloaded, keeps the typed values on the
            // page for correction.
            const auto venc = leData(DtVencimento);
            if (!venc) {
                zv::mensagens().avisa(QStringLiteral("Data Inválida"));
                DtVencimento->setFocus();
                return;
            }
            pedido.vencimento = *venc;
        } else {
            pedido.parcelas = selecao.marcadas();
            pedido.vencimento = selecao.maiorVencimento(LogEventos::DataExecucao().date());
        }
        // Stays empty when emite throws zv::Erro: keys and preview are skipped, yet the reloads at
        // the end still run.
        std::optional<BoletoEmitido> emitido;
        try {
            emitido = EmissaoBoleto(db(), calculoPadrao(), EstadoLogin().codigoUsuario()).emite(pedido);
        } catch (const zv::Erro& e) {
            zv::mensagens().erro(e.mensagem());
        }
        if (emitido) {
            mostraChaves(*emitido);
            // Stored: the slip stays issued whether or not it is printed.
            const auto rel = TfrmBoleto::cria(folha(*emitido, false));
            rel->visualiza(this);
            // The page starts again as the grid's rebuild leaves it: count 0 and value 0,00, so a
            // second click never issues the same loose slip again.
            if (pedido.avulso) {
                lblQtdDoc->setText(QStringLiteral("0"));
                edtValor->setText(QStringLiteral("0,00"));
            }
        }
    }
    if (!ckAvulso->isChecked())
        MontaGrid();
    CarregaValoresBanco();
}

// Covers the instalments parcelasAbertas returns for the customer and period, marked or not; the
// marks matter only for renumbering.
void TfrmConfigBoleto::GeraCarne()
{
    auto parcelas = parcelasAbertas(db(), m_cdCliente, DTInicial->date(), DTFinal->date());
    const auto marcadas = grade->selecao().marcadas();
    const EmissaoBoleto emissao(db(), calculoPadrao(), EstadoLogin().codigoUsuario());
    const QDate hoje = QDate::currentDate();
    bool renumerar = !edtNumDoc->text().trimmed().isEmpty();
    for (int i = 0; i < parcelas.size(); ++i) {
        const ParcelaBoleto p = parcelas[i];
        // One transaction per coupon; a coupon that could not be stored is not printed.
        std::optional<BoletoEmitido> cupom;
        try {
            // Only the first coupon carries the marked instalments, so the typed number is applied
            // once. With three instalments, call one passes the marks, aplicaRenumeracao then
            // updates the list in memory, and calls two and three pass an empty list but copy
            // their p from the updated list.
            cupom = emissao.emiteCupom(*m_conta, p, hoje, renumerar ? marcadas : QList<ParcelaBoleto>{}, edtNumDoc->text());
            if (renumerar)
                EmissaoBoleto::aplicaRenumeracao(parcelas, marcadas, edtNumDoc->text());
            renumerar = false;
        } catch (const zv::Erro& e) {
            // The coupons already stored stay; the booklet stops at the first that cannot be.
            zv::mensagens().erro(e.mensagem());
            return;
        }
        mostraChaves(*cupom);
        FolhaBoleto f = folha(*cupom, true);
        f.dtProcessamento = hoje;
        const auto rel = TfrmBoleto::cria(f);
        impressaoCarne()(*rel);
    }
}
