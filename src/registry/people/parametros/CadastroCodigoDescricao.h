#pragma once
#include "parametros/CadastroParametro.h"

class QLineEdit;

// What tells the customer-type and the region registries apart: both keep one code and one
// description, are used by a column of Cliente and log their changes under option "7".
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
    QString emUso;               // the code is some customer's
    QString excluido;
    QString falhaExclusao;
    bool registraErroInclusao;   // a failed insert goes to the error log first
};

// A registry of one code and one description (customer types, regions): list with the filters
// "Todos", "Codigo" and the description, data page with the code box EdtCodgrup and the
// description box EdtGrupo.
class TFrmCdCodigoDescricao : public TFrmCdParametro {
    Q_OBJECT
public:
    TFrmCdCodigoDescricao(const DefinicaoCodigoDescricao& definicao, QWidget* parent);

    QLineEdit* EdtCodgrup;
    QLineEdit* EdtGrupo;

    // Each activation: the list page, the search text set to one blank (listing again), focused.
    void FormActivate() override;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    DefinicaoCodigoDescricao m_def;
};
