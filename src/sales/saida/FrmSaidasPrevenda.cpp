// Loading a pre-sale or service order typed in EdtLancto, and its in-use mark.
#include "sales/saida/FrmSaidas.h"

#include "domain/prevenda/DAOPrevenda.h"
#include "frame/session/EstadoLogin.h"
#include "sales/saida/CargaPrevenda.h"

#include <QComboBox>
#include <QLineEdit>

namespace zv::vendas {

void TFrmSaidas::BloqueiaAlteracaoPreVenda(int nrOrcamento)
{
    // The setting is tested first, so with blocking off no mark is attempted. The number is
    // remembered only when marcaEmUso returns true.
    if (EstadoLogin().BloqueiaPrevenda && TDAOPrevenda::marcaEmUso(nrOrcamento))
        prevendaMarcada = nrOrcamento;
}

void TFrmSaidas::DesbloqueiaAlteracaoPreVenda(int nrOrcamento)
{
    if (EstadoLogin().BloqueiaPrevenda)
        TDAOPrevenda::liberaUso(nrOrcamento);
    // Freeing some other number must not forget the mark still held, so the field is cleared only
    // on a match.
    if (prevendaMarcada == nrOrcamento)
        prevendaMarcada = 0;
}

void TFrmSaidas::EdtLanctoExit()
{
    itens.vTotalProdutos = 0;
    itens.vTotalServicos = 0;
    itens.vSomaBruta = {};
    const QString texto = EdtLancto->text().trimmed();
    if (texto.isEmpty())
        return;
    // Kinds other than 0 load nothing here. Total and discount are locked once a price differs
    // from its gross price, because spreading a discount could overwrite that price.
    if (tipo() != 0) {
        if (itens.existePrecoAlterado()) {
            EdtTotal->setEnabled(false);
            EdtDesconto->setEnabled(false);
        }
        return;
    }
    // Leaving the number of the pre-sale already loaded reloads nothing.
    if (prevendaMarcada > 0 && QString::number(prevendaMarcada) == texto && !itens.linhas.isEmpty())
        return;
    CbxNome->setCurrentIndex(-1);
    CbxCdNome->setCurrentIndex(-1);
    // Another number: the pre-sale held so far is free again before the next one is read.
    if (prevendaMarcada > 0)
        DesbloqueiaAlteracaoPreVenda(prevendaMarcada);
    const TEstadoLogin& e = EstadoLogin();
    ContextoCarga ctx;
    ctx.bloqueiaPrevenda = e.BloqueiaPrevenda;
    ctx.conferenciaPrevenda = e.ConferenciaPrevenda;
    ctx.estoqueNegativo = e.dsBloqEstqNegativo == QLatin1String("S");
    const ResultadoCarga r = carregaPrevenda(texto, ctx, itens, listaDeProdutosCompostos);
    using S = ResultadoCarga::Situacao;
    // Only Carregada passes beyond the switch. Any earlier mark has been released by now, so a
    // refused number leaves none recorded.
    switch (r.situacao) {
    case S::NaoEncontrada:
        BtnCancelarClick();
        return;
    case S::NumeroInvalido:
    case S::EmUso:
    case S::AguardandoConferencia:
    case S::Recusada:
        aviso(r.mensagem, r.titulo);
        EdtLancto->setFocus();
        return;
    case S::Carregada:
        break;
    }
    // A pre-sale can load without being marked. prevendaMarcada is then not set, so leaving the
    // same number again reloads it, unlike a marked one with lines.
    if (r.marcada)
        prevendaMarcada = r.numero;
    prevendaCarregada = r.numero;
    copiaPrevenda = r.copia;
    lancamentoDeOS = r.lancamentoDeOS;
    m_tipoPessoas = 0;
    EdtCdCliente->setText(QString::number(r.cdCliente));
    // The pre-sale's own customer, also when he is no longer offered (inactive).
    const auto oferecido = loja::pessoa(0, r.cdCliente);
    EdtCliente->setText(oferecido ? oferecido->nmPessoa : loja::nomePessoa(r.cdCliente));
    CbxNome->setEnabled(true);
    // findText gives -1 for a seller not in the list, which leaves both boxes unselected. Sharing
    // one index requires both boxes to keep the same order.
    const int i = CbxCdNome->findText(QString::number(r.cdVendedor));
    CbxCdNome->setCurrentIndex(i);
    CbxNome->setCurrentIndex(i);
    EdtComissao->setText(textoSaida(r.comissao, 2));
    ValorDesconto = r.valorDesconto;
    mostraItens();
    EdtCodigo->setFocus();
    if (itens.existePrecoAlterado()) {
        EdtTotal->setEnabled(false);
        EdtDesconto->setEnabled(false);
    }
}

} // namespace zv::vendas
