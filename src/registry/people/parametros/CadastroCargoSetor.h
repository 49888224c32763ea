#pragma once
#include "parametros/CadastroParametro.h"
#include "ui/Mensagens.h"

class QLineEdit;

// What tells the job-position and the sector registries apart: both keep a code and a name that
// the employees (Funcionario) name by the same column, and share the permission tag 102.
struct DefinicaoCargoSetor {
    const char* classe;           // class name for the error log
    const char* objeto;           // the screen's object name
    QString titulo;               // window caption
    const char* tabela;
    const char* colunaCodigo;     // also Funcionario's column that names the record
    const char* colunaNome;
    const char* campoNome;        // object name of the name box
    int tamanho;                  // width of the name
    QString rotulo;               // caption of the name box, third filter item and list column
    QString dicaNome;
    QString opcaoEvento;          // event-log option
    QString eventoInclusao;
    QString eventoAlteracao;
    QString eventoExclusao;
    QString falhaInclusao;
    bool registraErroInclusao;    // a failed insert goes to the error log first
    QString falhaAlteracao;
    zv::Mensagens::Tipo tipoFalhaAlteracao;
    QString perguntaExclusao;
    QString excluido;
    QString falhaExclusao;        // also when an employee still names the record
    zv::Mensagens::Tipo tipoFalhaExclusao;
};

// A registry of one code and one name used by the employees (job positions, sectors): list with
// the filters "Todos", "Codigo" and the name, data page with the read-only code box EdtCodigo and
// the name box. New, change and delete need tag 102's "N", "A" and "E"; a record that some
// employee names is not deleted.
class TFrmCdCargoSetor : public TFrmCdParametro {
    Q_OBJECT
public:
    TFrmCdCargoSetor(const DefinicaoCargoSetor& definicao, QWidget* parent);

    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;

    // Each activation: the list page, the search text set to one blank (listing again), focused.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    DefinicaoCargoSetor m_def;
};
