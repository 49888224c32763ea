#pragma once
#include "frame/forms/MdCadastro.h"
#include "platform/db/CopiaRegistro.h"
#include "products/classificacoes/RegistroSubGrupo.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// "Cadastro de sub-grupo de produtos": the subgroups of the product groups (table SubGrupo) with
// their commission and the order-taking app's two flags. The menu item asks tag 107 "V"; New,
// Change and Delete ask the product groups' tag 101 in their modes, as does activating the group
// in the app (101 "A"). The writes are RegistroSubGrupo's.
class TFrmSubGrupo : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmSubGrupo(QWidget* parent = nullptr);

    QLineEdit* EdtcdSubGrup;
    QLineEdit* EdtSubGrupo;
    QComboBox* CbGrupo;
    QLineEdit* EdtCdGrupo;
    QLineEdit* EdtComissao;
    QCheckBox* chkbxVORNComanda;
    QCheckBox* chkbxAtivoApp;

    // The group the subgroup had when the change began; 0 outside a change (the save moves the
    // products from the group stored, read under its lock).
    int grupo_Old = 0;

    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void TBSheetMdCadastroDadosEnter() override;
    // The group chosen by name gives the group code.
    void CbGrupoChange();
    // The commission rewritten with two decimals (0 when it is not a number).
    void EdtComissaoExit();
    // The user checked or unchecked "Listar no aplicativo VORN Comanda" while editing.
    void chkbxVORNComandaClick();

    // Room for every column of the list.
    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Asks to offer the subgroup's group in the order-taking app when it is not; a "No" or a
    // denied change right of groups unchecks the box. The activation itself is part of the save.
    void confereGrupoNoApp();
    void preencheGrupos();

    // The subgroup as the data page shows it.
    zv::cadprodutos::DadosSubGrupo dadosDaTela() const;

    // The group the user agreed to offer in the app (0: none); the save activates it when it is
    // still the subgroup's group.
    int m_grupoAtivar = 0;
    // The subgroup as listed and as shown when loaded: a change writes only what the user changed.
    zv::db::CopiaCarregada m_copia;
};
