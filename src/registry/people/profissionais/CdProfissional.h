#pragma once
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/TelaPessoa.h"
#include "frame/store/ConsultaPreparada.h"

#include <QString>
#include <QVariant>
#include <functional>

class QLineEdit;
class QToolButton;
struct TEnderecoCEP;

// The professional registry ("Cadastro de Profissional"): persons of role "V" with their
// Profissional row, named on pre-sales and quotes and earning a commission (vlComissao) on the
// sales made for them. The list (ConsultaProfissionais) filters by kind, situation and eleven
// fields; the save and delete are GravacaoProfissional; the print is TFrmRelProfissional. Layout
// in CdProfissionalTela.cpp.
class TFrmCdProfissional : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdProfissional(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- Data page ---
    QToolButton* SpeedButton1; // postal-code look-up
    QLineEdit* EdtCidade;      // the stored city, never shown (the city list shows it) nor stored
    QLineEdit* edtComissao;
    QLineEdit* MskInscricao2; // rural producer's state registration (natural person)

    // What fetches the address of a CEP (the network service by default; tests replace it).
    static std::function<void(const QString& cep, TEnderecoCEP& endereco)>& buscaCep();

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaDClick();
    void SpeedButton1Click();

protected:
    void FormCreate() override;
    // The print button on as well.
    void ativaLista() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void mostraRegistro() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;

    // The save chain's hooks.
    void carregaProprios() override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    std::optional<QString> perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    void aposExclusao(bool ok) override;

private:
    void montaDados();
    void montaLista();
    void ligaRegras();
    void ajustaColunasLista() override;
    // The list's statement for the filters as they stand (the print lists the same rows).
    ConsultaPreparada consultaLista() const;

    QString m_ordemClicada; // the list column the user ordered by
    QVariant m_proximo; // the row shown after a delete
};
