#pragma once
#include "frame/forms/MdCadastro.h"
#include "payables/metas/DadosMetas.h"

#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;
class QTableView;
class TGrupoOpcoes;
class TFrmRelMeta;
class TFormRelMetaGraf;

// "Metas dos Vendedores": sales goals of the store's sellers for one product group, one
// manufacturer or all products over the next 1, 3 or 6 months. The list page filters the goals by
// seller, registration period and kind; the data page shows one goal with the seller's sales of
// the base period and of the goal's period so far; the print page prints the goals list. The
// rules and the SQL are DadosMetas'.
class TFrmMetas : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmMetas(QWidget* parent = nullptr);
    ~TFrmMetas() override;

    // List page.
    QComboBox* CBXFuncionario;
    QLineEdit* EdtCdFuncinario;
    QDateEdit* DtPesquisa1;
    QDateEdit* DtPesquisa2;
    TGrupoOpcoes* RGOpcoes;
    QTableView* DBGrid; // the base's list grid under this screen's name
    // Data page.
    QComboBox* CBXFuncionario2;
    QLineEdit* EdtCdFuncinario2;
    TGrupoOpcoes* RGOpcao;
    QLabel* LblProduto;
    QComboBox* CBXProduto;
    QLineEdit* EdtCdProduto;
    TGrupoOpcoes* RgPeriodoMeta;
    QLabel* LblDt1;
    QLabel* LblDt2;
    QLabel* LblValor;
    QLabel* LblDtVenda1;
    QLabel* LblDtVenda2;
    QLabel* LblValorMomento;
    QGroupBox* GbxValorMeta;
    QRadioButton* RBReal;
    QRadioButton* RBPorcentagem;
    QLineEdit* Edit1;
    QLineEdit* EdtVlMeta;
    QLabel* LblObs;
    QProgressBar* ProgressBar1;
    // Print page.
    TGrupoOpcoes* RadioGroupFiltro;
    QComboBox* CBXFuncionario3;
    QLineEdit* EdtCdFuncinario3;
    QLabel* LblItem;
    QComboBox* CBXProduto3;
    QLineEdit* EdtCdProd3;
    QDateEdit* DTFIltro1;
    QDateEdit* DTFIltro2;

    // The reports printed so far (kept until the screen closes).
    TFrmRelMeta* ultimaLista() const;
    TFormRelMetaGraf* ultimaFolha() const;

    void atualizaCOnsulta();
    void CBXFuncionarioChange();
    void RGOpcaoClick();
    void CBXProdutoChange();
    void CBXFuncionario2Change();
    void RgPeriodoMetaClick();
    void Edit1Exit();
    void pegaVendasAnterior();
    void pegaVendasAtual();
    void preencheCampos();
    void RadioGroupFiltroClick();
    void CBXFuncionario3Change();
    void CBXProduto3Change();
    void BtnMdImprimirClick() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdExcluirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCdRelatorioEnter() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void DBGrid1DblClick() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    void TBSheetMdCadastroDadosEnter() override {}
    void EdtConsultaChange() override {}

private:
    void montaTela();
    QWidget* montaLista();
    QWidget* montaDados();
    void montaImpressao();
    void liga();
    void montaComboFuncionario();
    void limparCampos();
    void ativaCampos();
    void desativaCampos();
    void TBSheetMdCdRelatorioShow();
    void imprimeLista();
    void imprimeFolha();

    zv::pagar::TipoMeta tipo() const;
    int meses() const;
    std::optional<int> codigo(const QLineEdit* campo) const;
    // The chosen entry's code (none for no choice or "<<Todos>>").
    static std::optional<int> codigoEscolhido(const QComboBox* lista);
    static bool todosEscolhido(const QComboBox* lista);
    // Selects the entry of a code; a code not listed is added with the stored name, so a goal of
    // a seller or item that left the list shows and keeps its own.
    static void escolheCodigo(QComboBox* lista, int codigo, const QString& nome);
    zv::pagar::PeriodoMeta periodoDosRotulos(QLabel* de, QLabel* ate) const;
    void mostraPeriodo(QLabel* de, QLabel* ate, const zv::pagar::PeriodoMeta& p);
    zv::Currency valorDigitado() const;
    zv::Currency vendasMostradas() const;
    // The goal as the data page now holds it (the list's current goal).
    zv::pagar::Meta metaDaTela() const;

    // The goal shown: as listed and as the page showed it; a change writes what the user changed since.
    zv::db::CopiaCarregada m_copia;
    QList<zv::pagar::ItemMeta> m_vendedores;
    bool m_mudandoPagina = false;
    bool m_preenchendo = false;
    int m_paginaAnterior = 0;
    std::vector<std::unique_ptr<TFrmRelMeta>> m_listas;
    std::vector<std::unique_ptr<TFormRelMetaGraf>> m_folhas;
};
