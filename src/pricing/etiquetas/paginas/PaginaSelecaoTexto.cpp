// The text generation of the label screen's page 3: label data lines, customer data or printer commands.
#include "pricing/etiquetas/paginas/PaginaSelecao.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"
#include "pricing/etiquetas/SelecaoEtiquetas.h"

#include "pricing/etiquetas/InstalacaoEtiquetas.h"

#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QPlainTextEdit>
#include <QProgressBar>

namespace zv::precos {

namespace et = etiquetas;

// Takes the state of the boxes at the moment of the call. barras12 has no box on this page and
// comes from cortaBarras12().
et::OpcoesLinhaProduto PaginaSelecao::opcoesLinha() const
{
    et::OpcoesLinhaProduto o;
    o.pequenas = tela.ChkPequenas->isChecked();
    o.imprimePreco = tela.ChkImprimePreco->isChecked();
    o.precoPromocao = tela.ChkPrecoPromocao->isChecked();
    o.barras12 = et::cortaBarras12();
    return o;
}

// Common last step of the three text buttons. Every line ends in a line break, the last one too:
// "a" and "b" give "a\nb\n", while no lines give an empty text.
void PaginaSelecao::mostraTexto(const QStringList& linhas, bool desabilitaClientes)
{
    tela.Editor->setPlainText(linhas.isEmpty() ? QString() : linhas.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    // Blocked so that showing the fourth page doesn't run the handlers of a page change; the
    // buttons are set right here instead.
    const QSignalBlocker b(tela.PageControl1);
    tela.PageControl1->setCurrentIndex(3);
    tela.BtnSalvaTexto->setEnabled(true);
    tela.BtnGeraTexto->setEnabled(false);
    tela.BtnTlp->setEnabled(false);
    if (desabilitaClientes)
        tela.BtnClientes->setEnabled(false);
}

// The option decides the kind of line: groups, addresses of persons, or products for everything
// else, including no option at all.
void PaginaSelecao::BtnGeraTextoClick()
{
    const et::Opcao o = opcao();
    QStringList linhas;
    tela.ProgressBar1->show();
    try {
        if (o == et::Opcao::EscolherGrupo) {
            QList<int> codigos;
            for (const et::ItemMarcado& i : marcados())
                codigos << i.codigo;
            linhas = et::linhasGrupos(TTelaMdi::db(), codigos, filtro(), opcoesLinha());
        } else if (et::ehOpcaoPessoa(o)) {
            // Built from the records cached when the list was loaded; a code without a record is
            // skipped.
            for (const et::ItemMarcado& i : marcados())
                if (m_pessoas.contains(i.codigo))
                    linhas << et::linhaEndereco(m_pessoas.value(i.codigo), o == et::Opcao::EscolherPessoa);
        } else {
            // Labels are counted only for products picked singly or with no option chosen, and
            // only if contaEtiquetas() is on.
            const bool conta = et::contaEtiquetas() && (o == et::Opcao::EscolherProduto || o == et::Opcao::Nenhuma);
            linhas = et::linhasProdutos(TTelaMdi::db(), marcados(), opcoesLinha(), conta, o == et::Opcao::Nenhuma);
        }
    } catch (const zv::Erro& e) {
        // The bar must go before the error travels on. Only the message for an empty selection
        // becomes a warning, recognised by its text; any other error is thrown again unchanged.
        tela.ProgressBar1->hide();
        if (e.mensagem() != et::SemProdutosSelecionados)
            throw;
        zv::mensagens().avisa(et::SemProdutosSelecionados);
        return;
    }
    tela.ProgressBar1->hide();
    mostraTexto(linhas, false);
}

// Uses the cached records too. The last argument also turns off this button, which RgOpcoesClick()
// can enable again.
void PaginaSelecao::BtnClientesClick()
{
    QStringList linhas;
    if (opcao() == et::Opcao::TodasPessoas)
        for (const et::ItemMarcado& i : marcados())
            if (m_pessoas.contains(i.codigo))
                linhas << et::linhaDadosCliente(m_pessoas.value(i.codigo));
    mostraTexto(linhas, true);
}

void PaginaSelecao::BtnTlpClick()
{
    QStringList linhas;
    const et::Opcao o = opcao();
    // Without a layout, or outside these modes, no blocks are built and the text page opens empty.
    if (const std::optional<et::LayoutTela> layout = et::layoutDaTela();
        layout && (o == et::Opcao::TodosProdutos || o == et::Opcao::EscolherProduto || tela.ChkAlterados->isChecked()))
        linhas = et::blocosProdutos(TTelaMdi::db(), marcados(), *layout, et::textoLojaTela(*layout));
    mostraTexto(linhas, false);
}

} // namespace zv::precos
