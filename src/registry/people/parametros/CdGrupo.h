#pragma once
#include "domain/classificacao/DAOGrupo.h"
#include "frame/forms/MdCadastro.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSqlQueryModel;
class QTableView;

// Registry of the product groups with their commission rates (table Grupo); the group's subgroups
// are listed under the groups.
class TFrmCdGrupo : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdGrupo(QWidget* parent = nullptr);

    QLineEdit* EdtCodgrup;
    QLineEdit* EdtGrupo;
    QLineEdit* EdtComissao;
    QLineEdit* EdtComParc;
    QLineEdit* EdtComCartao;
    QLabel* LblComissao;
    QLabel* LblComParc;
    QLabel* LblComCartao;
    QCheckBox* CkbLote;
    QGroupBox* GBFator;
    QLineEdit* EdtFator;
    QPushButton* BtnAplicaFator;
    QCheckBox* chkbxVORNComanda;
    QCheckBox* chkbxAtivoApp;
    QTableView* DBGrid2;
    QSqlQueryModel* ADOQrySubGrupo;

    void BtnMdImprimirClick() override;
    void BtnMdExcluirClick() override;
    void Help1Click() override;
    // Reprices the products of the group shown: price and wholesale price = net weight × factor.
    void BtnAplicaFatorClick();

    // Each activation while browsing (also coming back from another window): the list page,
    // the search text "%" (listing again), focused. A record being typed stays on its page.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void listaSubgrupos();
    bool m_excluiu = false;
    // The group as the boxes hold it.
    TDadosGrupo grupoDaTela() const;
    // The group shown, as the list read it and as the boxes showed it.
    TDadosGrupo m_lido, m_mostrado;
};
