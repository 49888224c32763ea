#pragma once
#include "frame/forms/MdCadastro.h"
#include "frame/data/SenhaUsuario.h"
#include "admin/usuarios/PermissoesUsuario.h"

class IndicadorForcaSenha;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zv::admin::usuarios {
class TGradePermissoes;
}

// "Cadastro de Senhas": the logins of the employees, their passwords (stored only as hashes, never
// shown) and their rights from the permission catalogue. Novo, Alterar and Excluir ask tag 51's
// modes. An editor grants only rights he holds himself ("ADM" holds all) and sets another user's
// password (without the current one) only over a user holding no right he lacks; one's own
// password changes with the current one. "ADM" is never deleted and only "ADM" changes its password.
class TFrmCdSenha : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdSenha(QWidget* parent = nullptr);

    QComboBox* CbxFun;
    QComboBox* CbxCodigo;
    QLineEdit* EditUsuario;
    QLineEdit* EditSenha;
    QGroupBox* GbAlteraSenha;
    QLineEdit* EdtAtual;
    QLineEdit* EdtNova;
    QLineEdit* EdtConfirma;
    IndicadorForcaSenha* ImgForca;
    QLabel* lblSenha;
    zv::admin::usuarios::TGradePermissoes* PageControl1;
    QPushButton* BtnTotal;
    QPushButton* BtnNenhum;

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1DblClick() override;
    void Help1Click() override;
    void BtnTotalClick();
    void BtnNenhumClick();
    void CbxFunChange();

    // Shows the list's current user: employee, login (never a password) and rights.
    void AtualizaCampos();
    void AtivaCampos();
    void DesativaCampos();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override { AtualizaCampos(); }
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QVariant salvaNovo();
    QVariant salvaAlteracao();
    void limpaSenhas();
    void atualizaForca(const QString& senha);
    bool logadoEhAdministrador() const;
    // Whether the shown user is the logged-in one.
    bool mostraLogado() const;

    // The rights of the shown user as stored, to tell what a save newly grants.
    zv::admin::usuarios::Direitos m_direitosLidos;
    // The shown user's row as read with the page: a new password replaces exactly the hash read then.
    SenhaUsuario::Usuario m_usuarioLido;
};
