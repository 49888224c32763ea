#pragma once
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QLineEdit;

// The branch registry ("Cadastro de Filiais"): the store's other branches, persons of role "I"
// with their Filial row, so they can be the other party of launches. The list filters by code or
// name (ConsultaFiliais); the save and delete are GravacaoFilial. Layout in CdFilialTela.cpp.
class TFrmCdFilial : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdFilial(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- Data page (the person block's fields are the base's; the kind starts with none chosen) ---
    QLineEdit* EdtEmail_Danfe = nullptr;

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;
    void RgPessoaDClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void mostraRegistro() override;
    std::optional<zv::cadastros::TCopiaPessoa> copiaDaPagina() const override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void ajustaColunasLista() override;

private:
    void montaDados();
    void ligaRegras();
    zv::cadastros::TDadosCadastroPessoa dadosFilial() const;

    zv::cadastros::TDadosCadastroPessoa m_dados; // what the checks passed on to the save
};
