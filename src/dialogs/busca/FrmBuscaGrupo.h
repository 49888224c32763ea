#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/classificacao/Grupo.h"

#include <QPointer>
#include <optional>

// Product groups ("Pesquisar"): modes "Todos", "Código" (code prefix) and "Grupo" (chosen at
// opening), no count. The status box is shown but filters nothing: groups have no status column.
class TFormBuscaGrupo : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaGrupo(QWidget* pai, std::optional<TGrupo>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TGrupo>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaGrupo> FormBuscaGrupo;
