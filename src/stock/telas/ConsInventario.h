#pragma once
#include "domain/loja/Inventario.h"
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "stock/inventario/ConsultaInventario.h"

#include <functional>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Consulta de Inventario": browses one inventory month, corrects or adds its rows, prints it on a
// cost basis, exports it to a spreadsheet and as the accounting software's text file.
class TfrmConsInventario : public TTelaMdi, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    // What the screen asks outside itself (tests replace them): the company code for the text
    // file, the file's name, the workbook's name.
    struct Dialogos {
        std::function<std::optional<QString>(QWidget*)> pedeEmpresa;
        std::function<QString(QWidget*)> arquivoTexto;
        std::function<QString()> arquivoPlanilha;
    };
    explicit TfrmConsInventario(QWidget* parent = nullptr, Dialogos dialogos = {});

    void CarregaGrade();
    void EdtCodigoExit();
    void EdtCustoMedioExit();
    void BtnAlterarClick();
    void BtnSalvarClick();
    void BtnCancelarClick();
    void BtnImprimirClick();
    void BtnExportarExcelClick();
    // The data page's "&Exportar": the month's rows with a quantity, by name, to a spreadsheet.
    void BtnExportarDadosClick();
    void ExportarTXT();
    zv::estoque::FiltroInventario filtro() const;
    int anoSelecionado() const;

    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;

    QComboBox* cbxAno;
    QLineEdit* EdtPesquisa;
    QButtonGroup* rgPesquisa;
    QCheckBox* ckbZero;
    QComboBox* cbxTipoItem;
    QComboBox* cbxFabricante;
    QButtonGroup* rgImprimir;
    QButtonGroup* rgOrdem;
    QLineEdit* EdtTitulo;
    QCheckBox* ckbQuatroCasas;
    QCheckBox* ckbCabecalhoExcel;
    QCheckBox* ckbImpostos;
    QTabWidget* PgPaginas;
    QTableWidget* DbgInventario;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QLineEdit* EdtQuantidade;
    QLineEdit* EdtCompra;
    QLineEdit* EdtVenda;
    QLineEdit* EdtCustoMedio;
    QTableWidget* SgEntrada;
    QPushButton* BtnExportarDados;
    QPushButton* BtnSalvar;
    QPushButton* BtnImprimir;
    QPushButton* BtnExportarExcel;
    QPushButton* BtnCancelar;
    QPushButton* BtnAlterar;
    QPushButton* BtnExportarTXT;
    QPushButton* BtnSair;

    QList<zv::estoque::LinhaInventario> linhas;
    QList<TItemInventarioManual> entradas;
    // The record number (1 for the first row) of the grid row last clicked: the grid comes back to
    // it when the first page is shown again.
    int ponteiro = 1;
    // The print goes out in reports of this many rows each; a full report is followed by the next.
    int tamanhoLote = zv::estoque::LoteImpressaoInventario;

protected:
    void FormCreate() override;

private:
    void habilitaEntrada(bool sim);
    // Empties the product shown beside the code: its name, its values ("0,00") and its month's row.
    void esqueceProduto();
    void mostraEntradas();
    std::optional<QList<zv::estoque::LinhaImpressaoInventario>> linhasImpressao(int casas);
    void imprimeLote(const QList<zv::estoque::LinhaImpressaoInventario>& l, int casas);
    Dialogos m_dialogos;
    QStringList m_nomes; // the names of the entry rows
    // The product typed last with its month's row as read and shown: the entry row takes it.
    std::pair<int, TItemInventarioManual::Copia> m_copia{0, {}};
};
