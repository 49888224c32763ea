#pragma once
#include "pricing/etiquetas/SelecaoEtiquetas.h"
#include "pricing/etiquetas/paginas/PaginaEtiqueta.h"

#include <QHash>
#include <QList>

class QListWidgetItem;

namespace zv::precos {

// Page 3 "&Gera Arquivo Texto" (TabSheet3): a selection of products, groups or persons (SelecaoEtiquetas)
// turned into label data lines or printer commands, shown on page 4. The text generation is in
// PaginaSelecaoTexto.cpp.
class PaginaSelecao : public PaginaEtiqueta {
public:
    PaginaSelecao(TelaEtiqueta& tela, QWidget* pai)
        : PaginaEtiqueta(tela, pai, "TabSheet3")
    {
    }
    void monta() override;

    void RgOpcoesClick();
    void EdtCodigoEnter();
    void ComboBox1Enter();
    void ComboBox1Escolha(int indice);
    void EntradaMarcada(QListWidgetItem* item);
    void PesquisaPorCodigo();
    void SelecionaPrateleira();
    void ChkAlteradosClick();
    void DatasAlteradas();
    void BtnGeraTextoClick();
    void BtnClientesClick();
    void BtnTlpClick();

    // The option chosen (Opcao::Nenhuma when none is).
    etiquetas::Opcao opcao() const;
    etiquetas::Filtro filtro() const;
    // The checked entries of the list (the mark-all entry left out), in list order.
    QList<etiquetas::ItemMarcado> marcados() const;

private:
    void limpaSelecao();
    void adicionaMarcaTodos();
    void adicionaProdutos(const QList<etiquetas::ProdutoEtiqueta>& produtos);
    QListWidgetItem* novoItem(const QString& texto, int codigo);
    bool perguntaQuantidade(QListWidgetItem* item);
    void mostraTexto(const QStringList& linhas, bool desabilitaClientes);
    etiquetas::OpcoesLinhaProduto opcoesLinha() const;

    QHash<int, etiquetas::PessoaEtiqueta> m_pessoas;
    QList<etiquetas::ProdutoEtiqueta> m_produtosCombo;
    QList<std::pair<int, QString>> m_gruposCombo;
    bool m_marcando = false;
};

} // namespace zv::precos
