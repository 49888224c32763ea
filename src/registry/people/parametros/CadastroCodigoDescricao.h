#pragma once
#include "people/parametros/CadastroParametro.h"
#include "platform/ui/Mensagens.h"

class QLineEdit;

// What tells apart the registries of one code and one description. The defaults are those of the
// customer-side ones (customer types, regions): changes logged under option "7". The store knows
// which table's rows name a code and block its delete.
struct DefinicaoCodigoDescricao {
    const char* classe;          // class name for the error log
    QString titulo;              // window caption
    QString tag;                 // permission tag
    const char* tabela;
    const char* colunaCodigo;
    const char* colunaDescricao;
    int tamanho;                 // width of the description
    int corteFiltro;             // characters of the filter that count (0: all)
    QString rotulo;              // caption of the description box and third filter item
    QString dicaCodigo;
    QString dicaDescricao;
    QString itemFiltro;
    QString tituloColuna;
    QString eventoInclusao;
    QString eventoAlteracao;
    QString eventoExclusao;
    QString perguntaExclusao;
    QString emUso;               // the refusal of a code still in use (empty: the failure message)
    QString excluido;
    QString falhaExclusao;
    bool registraErroInclusao;   // a failed insert goes to the error log first
    QString registro;            // how a refusal names a record, before its code ("o tipo de cliente")

    const char* objeto = nullptr;           // the screen's object name, when the definition names it
    QString opcaoEvento = QStringLiteral("7");
    const char* campoCodigo = "EdtCodgrup";
    const char* campoDescricao = "EdtGrupo";
    const char* rotuloDescricao = "LblGrupo"; // object name of the description's caption
    bool codigoObrigatorio = true;          // the code box carries the required mark
    bool travaCodigo = true;                // a row shown disables the code box
    QString falhaInclusao = QStringLiteral("Inclusão Cancelada");
    QString falhaAlteracao = QStringLiteral("Não é possivel Alterar !");
    zv::Mensagens::Tipo tipoFalhaAlteracao = zv::Mensagens::Tipo::Informacao;
    zv::Mensagens::Tipo tipoFalhaExclusao = zv::Mensagens::Tipo::Aviso;
    QString itemCodigo = QStringLiteral("Codigo"); // second filter item
    bool maiusculas = false;                      // the description is typed in upper case
    bool ordemPelaDescricao = false;              // the code filter lists by description too
    // Without event texts the registry writes no event rows.
};

// A registry of one code and one description (customer types, regions, and through
// TFrmCdCargoSetor job positions and sectors): list with the filters "Todos", "Codigo" and the
// description, data page with the read-only code box (EdtCodgrup) and the description box
// (EdtGrupo); a record that some row of the user table names is not deleted.
class TFrmCdCodigoDescricao : public TFrmCdParametro {
    Q_OBJECT
public:
    TFrmCdCodigoDescricao(const DefinicaoCodigoDescricao& definicao, QWidget* parent);

    QLineEdit* EdtCodgrup;
    QLineEdit* EdtGrupo;

    // Each activation while browsing: the list page, the search text set to one blank (listing
    // again), focused. A record being typed stays on its page.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

    enum class FimExclusao { Excluido, EmUso, Falhou };
    // The message and the focus after a delete; the result is Exclui's.
    virtual bool fimExclusao(FimExclusao fim);

    const DefinicaoCodigoDescricao& definicaoCadastro() const { return m_def; }

private:
    // "o tipo de cliente 3 - VAREJO": the record shown, as a refusal names it.
    QString nomeRegistro() const;

    DefinicaoCodigoDescricao m_def;
    QString m_descricaoCarregada; // the description as the list read it when the record was shown
};
