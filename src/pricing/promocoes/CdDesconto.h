#pragma once
#include "frame/forms/MdCadastro.h"

#include "pricing/promocoes/Promocoes.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QTableWidget;
class TGrupoOpcoes;

namespace zv::precos {

// "Agendamento de promoções": schedules a retail and wholesale promotional price per product for a
// period, lists the scheduled and running promotions, starts or ends them at once and prints the
// promotions of a period. The writes are GravacaoPromocoes'; the lists are Promocoes' statements.
class TFrmCdDesconto : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdDesconto(QWidget* parent = nullptr);

    // Scheduling page.
    QComboBox* CbxGrupo;
    QComboBox* CbxSubGrupo;
    QComboBox* CbxFornecedor;
    QCheckBox* ChkAtivos;
    QCheckBox* ChkLancarTodos;
    QLabel* LblListados;
    QLineEdit* EdtPrecoVarejo;
    QLineEdit* EdtDescVarejo;
    QLineEdit* EdtPromVarejo;
    QLineEdit* EdtPrecoAtacado;
    QLineEdit* EdtDescAtacado;
    QLineEdit* EdtPromAtacado;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QTableWidget* SgDados;
    // Consult page.
    QWidget* TbsConsulta;
    TGrupoOpcoes* RgFiltro;
    QCheckBox* CBxFiltroPeriodo;
    QDateEdit* DtpDe;
    QDateEdit* DtpAte;
    TGrupoOpcoes* RgFiltroProduto;
    QLineEdit* EdtFiltro;
    QTableWidget* SgPromocao;
    QLabel* LblListadosPromocao;
    // Print page.
    QDateEdit* DtInicio;
    QDateEdit* DtFim;
    TGrupoOpcoes* RgPromocao;
    TGrupoOpcoes* RgPromo;
    QCheckBox* CbxExportarExcel;
    QPushButton* BtnMdLancar;

    void ListaProdutosPromocao();
    void ListaPromocoes();
    void MostraPrecosAtuais();
    void SaidaDesconto(bool atacado);
    // False (after its message) when the promotional price is refused.
    bool SaidaPromocional(bool atacado);
    void AdicionaNaGrade(); // Enter in "Dt Final"
    void RemoveLinhaAgendamento(int linha);
    void AtivaPromocoes();
    void DesativaPromocoes();
    void LimpaGradeAgendamento();
    void LimpaGradePromocoes();
    // The rows of a grid as promotion rows, from row 0 up to the first without a code.
    QList<LinhaPromocao> linhas(QTableWidget* grade, int colVarejo, int colAtacado, int colInicio, int colFim) const;

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void EdtConsultaChange() override;
    void CmbConsultaClick() override;
    void Help1Click() override;

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // The list's prices with the configured price decimals.
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;

private:
    void HabilitaEntradas(bool habilita);
    void LancaProduto();
    void LancaProdutosListados();
    void EscreveLinha(int cdProduto, const QString& descricao, const QString& referencia);
    QList<int> codigosSelecionados() const;
    GravacaoPromocoes gravacao() const;
    void CarregaCombos();
    bool m_carregando = false;
    int m_fornecedorListado = -1; // the supplier the product list was read for
    // The promotion rows as the scheduling grid took them and as the consult grid listed them: a
    // save, start or end refuses a row another station changed since.
    zv::precos::PromocoesListadas m_listadasAgenda;
    zv::precos::PromocoesListadas m_listadasConsulta;
};

} // namespace zv::precos
