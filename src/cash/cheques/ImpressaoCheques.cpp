/*
 * Starts the print that matches the page open in the cheque registry. imprimeCheques checks the
 * permission first, then fills a request from the screen's widgets. On the list page
 * filtroImpresso turns the list filter into the form the print takes, and the chosen texts go
 * along with it. On another page the exchange bank, period and rate go to the print of exchanged
 * cheques.
 */
#include "cash/cheques/ImpressaoCheques.h"

#include "cash/cheques/CdCheque.h"
#include "cash/cheques/ListaCheques.h"
#include "cash/relcheques/ImprimeRelCheques.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace zv::caixa {

namespace {

// The registry's list filter as the printed list reads it (situations as their letters).
FiltroRelCheques filtroImpresso(const cheques::FiltroListaCheques& f)
{
    // Indexed by SituacaoLista, like letras in montaListaCheques: SitDevolvidos is 3 and gives
    // "D". A new situation needs its letter in both tables.
    static const char* const situacoes[] = {"", "A", "P", "D", "C", "T"};
    FiltroRelCheques r;
    r.emitidos = f.emitidos;
    r.situacao = f.situacao >= 0 && f.situacao < int(std::size(situacoes)) ? QString::fromLatin1(situacoes[f.situacao]) : QString();
    r.sitDevolvido = f.sitDevolvido == cheques::DevNaoPago ? QStringLiteral("N")
                     : f.sitDevolvido == cheques::DevPago  ? QStringLiteral("P")
                                                           : QString();
    r.cobranca = f.cobranca;
    r.bancoTroca = f.bancoTroca;
    r.campo = f.campo;
    r.texto = f.texto;
    r.de = f.de;
    r.ate = f.ate;
    r.variante = InstalacaoListada(QStringLiteral("CHEQUE"), QStringLiteral("PeriodoDoDia"), EstadoLogin().flagEmpresa);
    return r;
}

QString itemDe(const QStringList& itens, int i) { return i >= 0 && i < itens.size() ? itens.at(i) : QString(); }

} // namespace

void imprimeCheques(TFrmCdCheque& tela)
{
    // Any answer but "S" refuses, before a widget is read.
    if (VerificaPermissao(QStringLiteral("17"), QStringLiteral("I")) != QLatin1String("S")) {
        zv::mensagens().avisa(QStringLiteral("Acesso negado!"));
        return;
    }
    if (tela.PgCtrolMdCadastro->currentWidget() == tela.TBSheetMdCadastroConsulta) {
        const cheques::FiltroListaCheques f = tela.filtroLista();
        PedidoListaCheques p;
        p.filtro = filtroImpresso(f);
        p.textoTipo = f.emitidos ? QStringLiteral("Emitidos") : QStringLiteral("Recebidos");
        p.textoSituacao = itemDe(cheques::itensSituacaoLista(), f.situacao);
        p.textoSitDevolvido = itemDe(cheques::itensSitDevolvidoLista(), f.sitDevolvido);
        p.textoBancoTroca = tela.CbBancoTroca->currentText();
        // The total goes as the text on the screen; it is not added up again here.
        p.total = tela.EdtTotal->text();
        p.totalMostrado = tela.CheckBox1->isChecked();
        imprimeListaCheques(p, &tela);
        return;
    }
    PedidoChequesTrocados p;
    p.cdBanco = tela.CbCdTroca->text();
    p.de = tela.DtInicial->date();
    p.ate = tela.DtFinal->date();
    p.taxa = tela.EdtJuros->text();
    imprimeChequesTrocados(p, &tela);
    tela.PgCtrolMdCadastro->currentWidget()->setFocus();
}

} // namespace zv::caixa
