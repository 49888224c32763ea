#pragma once
#include "admin/configuracao/GravacaoConfiguracao.h"
#include "frame/forms/MdCadastro.h"

#include <QPointer>

class QComboBox;
class QLabel;
class QTreeWidget;
class TPaginasConfiguracao;

namespace zv::admin::configuracao {
struct CampoTela;
struct EstadoCampos;
}


// The store configuration screen: the one configuration row in sections chosen from a tree, the
// accountant, the document counters; browse and edit modes with Alterar / Salvar / Cancelar.
// It coordinates: the pages (TPaginasConfiguracao) build the controls and read them, the model
// (ModeloConfiguracao) holds the field rules and checks, the use case (GravacaoConfiguracao) saves.
class TFrmConfigurar : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmConfigurar(QWidget* parent = nullptr);

    QTreeWidget* TreeView1;
    QLabel* LblTitulo;

    // The panel of a section (node index of the tree, or SNDG).
    QWidget* painel(int secao) const;
    // Raises a section as a click on its node does.
    void focaSecao();
    void mostraSecao(int no);

    void CarregaConfiguracao();
    void CarregaDadosEmpresa();
    void HabilitaEdicao();
    void DesabilitaEdicao();

    // The audit snapshot of the configuration table as it now stands: <Root><row>…</row></Root>,
    // one element per non-null column; secrets masked, the logo left out.
    static QString xmlAuditoria(const QSqlDatabase& db);

    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    // The base form's pages are never shown here: entering them changes no button.
    void TBSheetMdCadastroConsultaEnter() override {}
    void TBSheetMdCadastroDadosEnter() override {}
    void TBSheetMdCdRelatorioEnter() override {}
    void Help1Click() override;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* e) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    void HabilitaCampos(bool habilita) override;
    void LimpaCampos() override {}

private:
    // Field rules wired to the controls (RegrasConfigurar.cpp).
    void ligaRegras();
    void ligaNormalizacao();
    void ligaListas();
    void regimeClick(int item);
    void tipoNotaMudou();
    void cnaeDoCodigo();
    void aplicaRegrasDeExibicao();

    void carregaListas();
    void carregaCidades(QComboBox* combo, const QString& uf);
    QSqlRecord carregaContabilista();
    // The regime question asked before the save's transaction, when the user changed the regime:
    // the switch he confirmed (from the stored regime), none when none is to be made.
    std::optional<QPair<int, int>> perguntaRegime();

    template <class T = QWidget>
    T* w(const QString& nome) const
    {
        return findChild<T*>(nome);
    }

    TPaginasConfiguracao* m_paginas = nullptr;
    // What the last load showed: a save writes what the user changed since.
    zv::admin::configuracao::CopiaConfiguracao m_copia;
    bool m_carregando = false;
    bool m_vigiaAtivacao = false;
    QPointer<QWidget> m_ultimaAtiva;
};
