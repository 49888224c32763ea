#pragma once
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"

#include <QButtonGroup>
#include <QByteArray>
#include <QGroupBox>
#include <QHash>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTreeWidget;
class TEsperaTentativas;

namespace zv::configuracao {
struct Coluna;
}
namespace zv::admin::configuracao {
struct CampoTela;
}


// The store configuration screen: the one configuration row in sections chosen from a tree, the
// accountant, the document counters; browse and edit modes with Alterar / Salvar / Cancelar.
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
    void montaTela();
    QWidget* criaControle(const zv::configuracao::Coluna& c, const zv::admin::configuracao::CampoTela& f, QWidget* pai);
    void montaContadores();
    void montaContabilista();
    void montaLogo();
    void montaTecnico();
    void ligaRegras();
    QWidget* conteudo(int secao);
    QWidget* grupo(int secao, const QString& titulo);
    void adicionaLinha(QWidget* alvo, const QString& legenda, QWidget* w, const QString& nomeRotulo = {});

    void carregaListas();
    void carregaCidades(QComboBox* combo, const QString& uf);
    QString codigoMunicipio(const QString& uf, const QString& cidade);
    void carregaContabilista();
    void carregaCampo(const zv::admin::configuracao::CampoTela& f, const QVariant& valor);
    void aplicaRegrasDeExibicao();
    void regimeClick(int item);
    void tipoNotaMudou();
    void cnaeDoCodigo();

    QVariant valorDoControle(const zv::configuracao::Coluna& c, bool& escreve) const;
    bool numeroJaUsado(const QString& numero, const QString& serie, bool consumidor);
    void salvaDentroDaTransacao(bool zeraConsumo, int regimeAntigo, int regimeNovo, QStringList& mensagens);

    template <class T = QWidget>
    T* w(const QString& nome) const
    {
        return findChild<T*>(nome);
    }
    QWidget* controleDaColuna(const QString& coluna) const { return m_controles.value(coluna.toLower()); }

    QStackedWidget* m_pilha = nullptr;
    QList<QWidget*> m_paineis;      // by section
    QList<QWidget*> m_conteudos;    // the layout host inside each panel
    QHash<QString, QWidget*> m_grupos;
    QHash<QString, QWidget*> m_controles; // by lower-case column
    QWidget* m_ferramentas = nullptr; // the version section's tools: usable in both modes
    TEsperaTentativas* m_esperaTecnico = nullptr;
    QByteArray m_logo;
    bool m_logoVisivel = false;
    bool m_carregando = false;
    bool m_vigiaAtivacao = false;
    QPointer<QWidget> m_ultimaAtiva;
};
