#pragma once
#include "pricing/etiquetas/SelecaoEtiquetas.h"
#include "pricing/etiquetas/paginas/TelaEtiqueta.h"

#include <QList>

class QListWidgetItem;

namespace zv::precos {

class PaginaEtiqueta;
class PaginaDireto;
class PaginaEspecificas;
class PaginaSelecao;
class PaginaArquivo;

// "Impressão de Etiquetas": price, shelf and address labels. Page 1 prints label sheets of one
// product, customer type or customer; page 2 sheets of products found with the stock search;
// page 3 turns a selection of products, groups or persons into label data lines or printer
// commands (SelecaoEtiquetas); page 4 shows, saves and hands off the generated text.
//
// The screen is a coordinator of its pages (etiquetas/paginas/): it builds the button column,
// creates each page once and hands each button, key and field exit to the page that owns it.
class TFrmImpEtiqueta : public TelaEtiqueta {
    Q_OBJECT
public:
    explicit TFrmImpEtiqueta(QWidget* parent = nullptr);

    PaginaDireto* pgDireto = nullptr;
    PaginaEspecificas* pgEspecificas = nullptr;
    PaginaSelecao* pgSelecao = nullptr;
    PaginaArquivo* pgArquivo = nullptr;
    QList<PaginaEtiqueta*> paginas() const;

    // Page 1
    void RgOpcoesDiretoClick();
    void ImprimirDireto();
    // Page 2
    void PesquisaEspecifica();
    void AdicionaEspecifica();
    void ExcluiEspecifica(int linha);
    void ImprimirEspecificas();
    // Page 3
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
    // Page 4
    void BtnSalvaTextoClick();
    void ImprimirArquivo();
    // "&Imprimir" of the page shown.
    void BtnImprimirClick();
    void PaginaMudou(int pagina);

    // The option of page 3 (Opcao::Nenhuma when none is chosen).
    etiquetas::Opcao opcao() const;
    etiquetas::Filtro filtro() const;
    // The checked entries of the list (the mark-all entry left out), in list order.
    QList<etiquetas::ItemMarcado> marcados() const;

    // The product look-up in its label mode ("*" in the code field).
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void changeEvent(QEvent* e) override;
};

} // namespace zv::precos
