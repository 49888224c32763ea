// The save of the payables data page: its checks, then the new document or the change through
// DocumentoPagar, and the freight-bill warning.
#include "payables/pagar/CdPagar.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "payables/pagar/DocumentoPagar.h"
#include "payables/pagar/ListasPagar.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTableWidget>

using namespace zv::contas;
using zv::receber::ItemPessoa;

namespace {

// Reads the field and rounds to two decimals, so the amount handed on has the cents a formatted
// display shows.
zv::Currency dinheiroDoCampo(const QLineEdit* e)
{
    return valorDoCampo(e).arredondaFormatado(2);
}

// Installations listed in Quillon.ini [PAGAR] SemPerguntaSoma save a document whose instalments
// do not add up to it without asking.
bool perguntaSoma()
{
    return !InstalacaoListada(QStringLiteral("PAGAR"), QStringLiteral("SemPerguntaSoma"), EstadoLogin().flagEmpresa);
}

// The document's amounts and texts checked before its transaction: a refusal is told and the page
// stays as typed, as for every other check of the save.
bool documentoAceito(const zv::pagar::DocumentoPagar& d)
{
    // Only zv::Erro counts as a refusal here; an exception of another type passes through to the
    // caller.
    try {
        zv::pagar::verificaDocumentoPagar(d);
        return true;
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(e.mensagem());
        return false;
    }
}

} // namespace

// Runs the inherited save step, then the page's own checks in order, each one returning with the
// page as typed. What passes goes to salvaNovo or salvaAlteracao, whose result says whether the
// page is finished with: true closes it, false keeps it open for the user.
void TFrmPagar::BtnMdSalvarClick()
{
    TFrmMdContas::BtnMdSalvarClick();
    const QList<LinhaParcela> linhas = linhasGrade();
    // The total is taken from the header fields alone: 100,00 with an increase of 5,00 and a
    // discount of 2,00 gives 103,00.
    const zv::Currency total = valorDoCampo(EdtValor) + valorDoCampo(EdtAcrescimo) - valorDoCampo(EdtDesconto);
    const zv::Currency soma = somaValores(linhas);
    // The larger minus the smaller, so instalments above and below the total are treated alike.
    const zv::Currency diferenca = soma > total ? soma - total : total - soma;
    // One cent is tolerated for division remainders: instalments summing to 99,99 against 100,00
    // differ by exactly 0,01 and pass without a question, while 99,98 asks. The installation
    // setting is consulted only after the difference is found, and answering no leaves everything
    // unsaved.
    if (diferenca > zv::Currency::deTexto(QStringLiteral("0,01")) && perguntaSoma() &&
        !zv::mensagens().pergunta(QStringLiteral("O valor do somatório das parcelas (R$%1) difere do valor total do "
                                                 "lançamento (R$%2).\n\nDeseja confirmar assim mesmo?")
                                      .arg(soma.formata(2), total.formata(2)),
                                  QStringLiteral("Confirmação")))
        return;
    if (dtEntrada->date() < DtEmissao->date()) {
        zv::mensagens().erro(QStringLiteral("A data de emissão não poderá ser menor que a data de entrada!"));
        return;
    }
    if (!CamposObrigatorios(TbsDados))
        return;
    // The value must be positive by itself; an increase cannot make up for a value of zero.
    if (valorDoCampo(EdtValor) <= zv::Currency()) {
        zv::mensagens().erro(QStringLiteral("O valor do lançamento terá que ser maior que 0!"));
        EdtValor->setFocus();
        return;
    }
    // toInt yields 0 for empty or non-numeric text, so those are refused together with zero and
    // negative counts.
    if (EdtQtdPac->text().trimmed().toInt() <= 0) {
        zv::mensagens().erro(QStringLiteral("A quantidade de parcelas terá que ser maior que 0 (zero)!"));
        EdtQtdPac->setFocus();
        return;
    }
    if (Status != Baixa) {
        // The refusal carries the row and column of the offending cell, which lets the cursor be
        // placed on it. In the Baixa status the rows are not checked, and the status test further
        // down then returns without saving.
        const RecusaGrade r = verificaLinhas(linhas);
        if (r.recusada()) {
            zv::mensagens().informa(r.mensagem);
            SgContas->setFocus();
            SgContas->setCurrentCell(r.linha, r.coluna);
            return;
        }
    }
    bool fim = true;
    if (Status == Novo)
        fim = salvaNovo();
    else if (Status == Alterar)
        fim = salvaAlteracao();
    else
        return;
    // True does not mean that the data was written: both save methods also return true after a
    // failed write, once the reason has been shown, and the page closes then too.
    if (fim)
        BtnMdCancelarClick();
}

namespace {

// The header values the page shows, common to a new document and a change.
zv::pagar::CabecalhoPagar cabecalhoDaTela(const TFrmPagar& t)
{
    // The key and the instalment count are not filled here, because the two callers obtain them
    // differently; each must set them before the document is checked.
    zv::pagar::CabecalhoPagar c;
    // A reference into c, as p is below, so what is assigned through them ends up in the returned
    // header.
    TCabecalhoConta& l = c.conta;
    l.dtEmissao = t.DtEmissao->date();
    l.vlValor = valorDoCampo(t.EdtValor);
    l.vlAcrescimo = valorDoCampo(t.EdtAcrescimo);
    l.vlDesconto = valorDoCampo(t.EdtDesconto);
    l.cdTipo = t.EdtCdCust->text().trimmed().toInt();
    // Stored as one text, the user's code and name separated by a space.
    l.dsUsuario = EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario;
    l.dtAlteracao = zv::db::Relogio::dataExecucao();
    l.dtSaida = t.dtEntrada->date();
    TComplementoPagar& p = c.complemento;
    p.dsLancamento_1 = t.Edtconhecimento->text();
    p.dsDocContabil = t.cbContabil->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    p.vlFreteConhecimento = dinheiroDoCampo(t.EdtVlConhecimento);
    // The carrier's code travels in cdPaciente. With an empty field it is left untouched, so no
    // carrier is not turned into carrier 0.
    if (!t.EdtcdTransportadora->text().trimmed().isEmpty())
        p.cdPaciente = t.EdtcdTransportadora->text().trimmed().toInt();
    return c;
}

} // namespace

// Builds a document with status "A" from the page and the chosen creditor, checks it and writes
// it. False keeps the page open, either because something was refused or because the user wants to
// enter another document; true lets BtnMdSalvarClick close it.
bool TFrmPagar::salvaNovo()
{
    bool ok = false;
    const ItemPessoa* credor = credorPorCodigo(EdtCdCredDeb->text().trimmed().toInt(&ok));
    // Both tests are needed: ok is false when the code is not a number, and the pointer is null
    // when no creditor has that code. Everything below relies on the pointer.
    if (!ok || !credor) {
        zv::mensagens().informa(QStringLiteral("Selecione um credor da lista!"));
        CbxCredDev->setFocus();
        return false;
    }
    zv::pagar::DocumentoPagar d;
    // BtnMdSalvarClick asked about instalments that do not add up (or the installation saves without asking).
    d.somaDiferenteAceita = true;
    d.cabecalho = cabecalhoDaTela(*this);
    TCabecalhoConta& l = d.cabecalho.conta;
    const QString lancamento = EdtLancamento->text().trimmed();
    // Launch number, creditor and status together identify a document; the list query joins
    // instalments to their document on the same three values.
    l.chave = {lancamento, credor->codigo, QStringLiteral("A")};
    l.nrParcelas = EdtQtdPac->text().trimmed().toInt();
    l.dsUf = credor->uf;
    // A creditor of kind "T" is recorded as its own cdConvenio. This decides where the document is
    // listed: montaConsultaPagar keeps documents with a cdConvenio out of the plain list and takes
    // them into the card listing.
    if (credor->ser == QLatin1String("T"))
        l.cdConvenio = credor->codigo;
    // These tax and goods amounts are set for a new document only; salvaAlteracao does not fill
    // them.
    l.nrBaseCalculoIcms = dinheiroDoCampo(EdtBaseCalculoIcms);
    l.nrValorIcms = dinheiroDoCampo(EdtValorIcms);
    l.nrBaseIcmsSub = dinheiroDoCampo(EdtBaseCalcIcmsSub);
    l.nrIcmsSub = dinheiroDoCampo(EdtIcmsSub);
    l.vlvalorProd = dinheiroDoCampo(EdtSubTotal);
    l.vlIpi_Nota = dinheiroDoCampo(EdtTotalIpi);
    l.vlDesPAcessorias = dinheiroDoCampo(EdtvlDespAcess);
    l.dsSerie = EdtSerie->text();
    d.cabecalho.complemento.vlFrete = dinheiroDoCampo(EdtVlFrete);
    d.cabecalho.complemento.dsCFOP = EdtCFOP->text();
    d.cabecalho.complemento.dsModelo = EdtModelo->text();
    // Empty increase and discount cells are saved, and shown, as "0,00".
    QList<LinhaParcela> linhas = linhasGrade();
    for (LinhaParcela& r : linhas)
        for (int c : {int(cAcrescimo), int(cDesconto)})
            if (r[c].trimmed().isEmpty())
                r[c] = QStringLiteral("0,00");
    defineLinhasGrade(linhas);
    d.linhas = linhas;
    d.codigoCredor = EdtCdCredDeb->text();
    // Comes before the freight-bill check, so a refused document does not also raise that warning.
    if (!documentoAceito(d))
        return false;
    VerificaConhecimento();
    try {
        zv::pagar::salvaNovo(db(), d);
    } catch (const std::exception& e) {
        const QString motivo = QString::fromUtf8(e.what());
        // The log entry carries the execution date and the server's time, the user and the reason;
        // the user sees the same reason in the message that follows.
        GravaLogErro(zv::db::Relogio::dataExecucao().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") +
                         zv::db::Relogio::horaServidor(db()),
                     EstadoLogin().cdUsuario, QStringLiteral("cdPagar.BtnMdSalvarClick"), motivo);
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + motivo);
        return true;
    }
    // The page now points at the saved document. salvaAlteracao builds its key from
    // vcd_Pessoa_Baixa and vStatus, so they must match what was written, whichever answer the next
    // question gets.
    vLancamento = lancamento;
    vcd_Pessoa = credor->codigo;
    vcd_Pessoa_Baixa = credor->codigo;
    vStatus = QStringLiteral("A");
    if (zv::mensagens().perguntaPadrao(QStringLiteral("Inclusão Ok!  Deseja incluir outro lançamento para este credor?"),
                                       zv::Mensagens::Botao::Sim)) {
        // Only the launch number is cleared; the creditor and the other fields stay filled for the
        // next document.
        EdtLancamento->clear();
        EdtLancamento->setFocus();
        return false;
    }
    return true;
}

// Checks the open rows, then sends the changed document with the version the page holds and the
// previous instalment count. False is returned only for values the user can still correct; a
// failed or refused write returns true and closes the page.
bool TFrmPagar::salvaAlteracao()
{
    const QList<LinhaParcela> linhas = linhasGrade();
    // A row not settled may not have received more than it is worth.
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParcela& r = linhas[i];
        // A row with a payment date counts as settled and is not compared.
        if (!celulaDataVazia(r[cPagamento]))
            continue;
        // Each amount is rounded before adding. A value of 100,00 with an increase of 5,00 owes
        // 105,00; 100,00 amortised plus a discount of 6,00 makes 106,00 and is refused, whereas
        // exactly 105,00 passes.
        const zv::Currency devido =
            valorCelula(r[cValor]).arredondaFormatado(2) + valorCelula(r[cAcrescimo]).arredondaFormatado(2);
        const zv::Currency quitado =
            valorCelula(r[cAmortizado]).arredondaFormatado(2) + valorCelula(r[cDesconto]).arredondaFormatado(2);
        if (devido < quitado) {
            zv::mensagens().erro(QStringLiteral("Erro nos valores digitados!"));
            SgContas->setFocus();
            SgContas->setCurrentCell(i, cValor);
            return false;
        }
    }
    zv::pagar::DocumentoPagar d;
    // BtnMdSalvarClick asked about instalments that do not add up (or the installation saves without asking).
    d.somaDiferenteAceita = true;
    d.cabecalho = cabecalhoDaTela(*this);
    TCabecalhoConta& l = d.cabecalho.conta;
    // Creditor and status come from the values held for the document, not from the fields, so the
    // key still finds the stored record; the creditor code on screen goes separately in
    // codigoCredor.
    l.chave = {EdtLancamento->text().trimmed(), vcd_Pessoa_Baixa, vStatus};
    bool ok = false;
    l.nrParcelas = EdtQtdPac->text().trimmed().toInt(&ok);
    if (!ok)
        l.nrParcelas = 100;
    // The zeros are filled into a copy, so unlike in salvaNovo the grid itself is not rewritten.
    QList<LinhaParcela> gravadas = linhas;
    for (LinhaParcela& r : gravadas)
        for (int c : {int(cAcrescimo), int(cDesconto)})
            if (r[c].trimmed().isEmpty())
                r[c] = QStringLiteral("0,00");
    d.linhas = gravadas;
    d.codigoCredor = EdtCdCredDeb->text();
    d.versao = vVersao;
    if (!documentoAceito(d))
        return false;
    VerificaConhecimento();
    try {
        // There are two ways to fail: a returned text is a refusal, an exception is an error
        // during the write. An empty text means the change was saved.
        const QString recusa =
            zv::pagar::salvaAlteracao(db(), d, QtdParcelasAnterior, zv::db::Relogio::agoraEstacao().date());
        if (!recusa.isEmpty()) {
            // The document changed elsewhere: it is shown again as it now is.
            zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + recusa);
            return true;
        }
    } catch (const std::exception& e) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\rMotivo: ") + QString::fromUtf8(e.what()));
        return true;
    }
    zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    Edtconhecimento->setEnabled(false);
    cbTransportadora->setEnabled(false);
    return true;
}

// Hands the freight bill and carrier of the list's current row, with those typed on the page, to
// avisoConhecimento and shows any warning it returns. It does not block the save: the result is
// true on every path and the callers ignore it.
bool TFrmPagar::VerificaConhecimento()
{
    // Without an open list that has rows there is no current record to read the two fields from.
    if (!listaAberta() || linhasLista() == 0)
        return true;
    // Both names must remain result columns of the list's SELECT, since they are looked up by
    // name.
    const QString aviso = zv::pagar::avisoConhecimento(db(), campoLista(QStringLiteral("dsLancamento_1")).toString(),
                                                       campoLista(QStringLiteral("cdPaciente")), Edtconhecimento->text(),
                                                       EdtcdTransportadora->text());
    if (!aviso.isEmpty())
        zv::mensagens().avisa(aviso);
    return true;
}
