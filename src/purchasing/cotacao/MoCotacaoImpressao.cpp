// The quotation screen's prints and spreadsheets: the collection sheet, the whole quotation and the
// result pages.
#include "purchasing/cotacao/MoCotacao.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/ui/Mensagens.h"
#include "purchasing/cotacao/RelResult_Cotacao.h"
#include "frame/data/Conexoes.h"

#include <QCheckBox>
#include <QTabWidget>

using zv::mensagens;
using namespace zv::compras;

// Joins the address from the session's company data, adding each separator only together with its
// part: with a number but no district the text ends after the number, without a dangling " - ".
// The quotation number is the one shown on the screen.
TCabecalhoPlanilha TFrmCotacao::cabecalho() const
{
    const auto& l = EstadoLogin();
    QString endereco = l.dsLogradouro;
    if (!l.dsNumero.isEmpty())
        endereco += QStringLiteral(", ") + l.dsNumero;
    if (!l.dsBairro.isEmpty())
        endereco += QStringLiteral(" - ") + l.dsBairro;
    return {l.nmEmpresa, endereco, numeroMostrado()};
}

// Page 0 is the collection page and pages 1 to 3 are the results, hence the pagina - 1 into both
// the titles and m_resultado.paginas: tab 2 takes index 1, the second offers. Result pages are
// exported as they stand in m_resultado, without saving.
void TFrmCotacao::BtnExportarClick()
{
    const int pagina = PageControl1->currentIndex();
    if (pagina > 0) {
        static const char* titulos[] = {"Coleta primeiro menor preço", "Coleta segundo menor preço", "Coleta terceorp menor preço"};
        const QString arquivo = m_arquivoPlanilha();
        exportaResultado(arquivo, QString::fromUtf8(titulos[pagina - 1]), cabecalho(), m_resultado.paginas[pagina - 1]);
        TNEGLoja::AbrirPlanilha(arquivo);
        return;
    }
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um produto!"));
        return;
    }
    // Must be ticked before the call: on page 0 BtnCartaoClick saves the quotation, then reads
    // this box to choose the spreadsheet instead of the printed preview.
    CkbExcel->setChecked(true);
    BtnCartaoClick();
}

// Reached from BtnCartaoClick once grava has succeeded. The answer picks between every supplier's
// prices and the blank sheet to be filled in; CheckBox1, which shows or hides quantities, counts
// only for the latter.
void TFrmCotacao::exportaPrimeiraPagina()
{
    const bool todas = mensagens().pergunta(QStringLiteral("Deseja exibir todas as cotações?"), QStringLiteral("Confirmação"));
    const QString arquivo = m_arquivoPlanilha();
    const TCotacao c = cotacao();
    if (todas)
        exportaCotacoes(ConexaoAtual(), arquivo, cabecalho(), c);
    else
        exportaColeta(ConexaoAtual(), arquivo, cabecalho(), c, CheckBox1->isChecked());
    TNEGLoja::AbrirPlanilha(arquivo);
}

QList<TLinhaResultado> TFrmCotacao::linhasColeta() const
{
    QList<TLinhaResultado> r;
    for (const TProdutoCotacao& p : cotacao().produtos) {
        TLinhaResultado l;
        // The size before the append gives numbering from 1: the first product sees an empty list
        // and gets 1. Supplier and price fields keep their defaults, as the collection print has
        // no offers yet.
        l.linha = static_cast<int>(r.size()) + 1;
        l.cdProduto = p.cdProduto;
        l.dsReferencia = p.dsReferencia;
        l.nmProduto = p.nmProduto;
        l.nrQtd = p.nrQtd;
        r << l;
    }
    return r;
}

void TFrmCotacao::BtnCartaoClick()
{
    if (CelulaGrid(StringGrid1, cCodigo, 1).isEmpty()) {
        mensagens().avisa(QStringLiteral("Adicione pelo menos um produto!"));
        return;
    }
    const int pagina = PageControl1->currentIndex();
    if (pagina == 0) {
        // A refused save ends here, so the first page is neither printed nor exported unless the
        // quotation was stored.
        if (!grava())
            return;
        if (CkbExcel->isChecked()) {
            exportaPrimeiraPagina();
            return;
        }
        TFrmRel_Cotacao rel;
        rel.preenche(QStringLiteral("Coleta de Preços"), numeroMostrado(), linhasColeta(), true, CheckBox1->isChecked());
        rel.Preview();
        return;
    }
    static const char* titulos[] = {"Coleta do 1º menor Preço", "Coleta do 2º menor Preço", "Coleta do 3º menor Preço"};
    const QString titulo = QString::fromUtf8(titulos[pagina - 1]);
    const QList<TLinhaResultado>& linhas = m_resultado.paginas[pagina - 1];
    if (mensagens().pergunta(QStringLiteral("Clique \"Sim\" caso queira imprimir a cotação separada por fornecedor!"))) {
        // Distinct suppliers in the order they first appear: lines of suppliers 7, 3, 7 give 7 and
        // 3, so two previews. Lines without a supplier add none. Each report receives the whole
        // page plus the supplier's code.
        QList<int> fornecedores;
        for (const TLinhaResultado& l : linhas)
            if (l.temFornecedor() && !fornecedores.contains(l.cdFornecedor))
                fornecedores << l.cdFornecedor;
        for (int cd : fornecedores) {
            TFrmRel_Cotacao rel;
            rel.preenche(titulo, numeroMostrado(), linhas, false, CheckBox1->isChecked(), cd);
            rel.Preview();
        }
        return;
    }
    // Asked only when the buyer declined the split by supplier. A yes writes and opens the
    // spreadsheet; the preview below follows either answer.
    if (mensagens().pergunta(QStringLiteral("Deseja exportar para o excel?"), QStringLiteral("Confirmação"))) {
        const QString arquivo = m_arquivoPlanilha();
        exportaResultado(arquivo, titulo, cabecalho(), linhas);
        TNEGLoja::AbrirPlanilha(arquivo);
    }
    TFrmRel_Cotacao rel;
    rel.preenche(titulo, numeroMostrado(), linhas, false, CheckBox1->isChecked());
    rel.Preview();
}
