#include "data/whole.h"
#include "services/out_item.h"

namespace pyrle {

float OutItem::real4() const {
    switch (kind_) {
        case Value::Real4: return v_.r4;
        case Value::Real8: return static_cast<float>(v_.r8);
        case Value::Int4: return static_cast<float>(v_.i4);
        case Value::Int8: return static_cast<float>(v_.i8);
        case Value::None: break;
    }
    return 0.0f;
}

double OutItem::real8() const {
    switch (kind_) {
        case Value::Real4: return static_cast<double>(v_.r4);
        case Value::Real8: return v_.r8;
        case Value::Int4: return static_cast<double>(v_.i4);
        case Value::Int8: return static_cast<double>(v_.i8);
        case Value::None: break;
    }
    return 0.0;
}

std::int64_t OutItem::integer() const {
    switch (kind_) {
        case Value::Int4: return v_.i4;
        case Value::Int8: return v_.i8;
        case Value::Real4: return wholePart(static_cast<double>(v_.r4));
        case Value::Real8: return wholePart(v_.r8);
        case Value::None: break;
    }
    return 0;
}

}  // namespace pyrle
