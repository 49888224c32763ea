#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/classificacao/Subgrupo.h"

#include <QPointer>
#include <optional>

// Product subgroups ("Pesquisar"): modes "Todos", "Código" (code prefix) and "Grupo" (the name;
// chosen at opening), no count. The status box is shown but filters nothing: subgroups have no
// status column.
class TFormBuscaSubGrupo : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaSubGrupo(QWidget* pai, std::optional<TSubgrupo>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TSubgrupo>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaSubGrupo> FormBuscaSubGrupo;
