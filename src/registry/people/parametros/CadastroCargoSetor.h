#pragma once
#include "people/parametros/CadastroCodigoDescricao.h"

// A registry of one code and one name used by the employees (job positions, sectors): the code
// and description registry with the read-only code box EdtCodigo and the name box, the
// permission tag 102 for both screens, and the employees (Funcionario, by the same code column)
// as the rows that keep a record from being deleted. An undeletable record gets the same message
// as a failed delete.
class TFrmCdCargoSetor : public TFrmCdCodigoDescricao {
    Q_OBJECT
public:
    TFrmCdCargoSetor(const DefinicaoCodigoDescricao& definicao, QWidget* parent);

    // What both screens share; each fills in its table, texts and messages.
    static DefinicaoCodigoDescricao definicaoComum();

    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;

protected:
    void HabilitaCampos(bool habilita) override;
    bool fimExclusao(FimExclusao fim) override;
};
