#pragma once
#include "dialogs/busca/FormBuscaRegistro.h"
#include "domain/pessoas/CentroCusto.h"

#include <QPointer>
#include <optional>

// Cost centres ("Pesquisar") of kind `tipoStatus`: "D" debit, "C" credit, any other text both.
// Modes "Código" (code prefix) and "Descrição" (chosen at opening), the status box over dsFlag (not
// dsAtivo) and the count.
class TFormBuscaCentroCusto : public TFormBuscaRegistro {
    Q_OBJECT
public:
    TFormBuscaCentroCusto(QWidget* pai, const QString& tipoStatus, std::optional<TCentroCusto>& resultado);

protected:
    void Escolhe(int codigo) override;
    void Desiste() override { m_resultado.reset(); }

private:
    std::optional<TCentroCusto>& m_resultado;
};

// The open dialog (set by the search facade before showing it).
extern QPointer<TFormBuscaCentroCusto> FormBuscaCentroCusto;
